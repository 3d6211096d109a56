/*
 * Walks scene descriptions and appends a record to one output list for each non-empty asset name.
 * The project overload runs the scene overload on the listed scenes, which recurses through object
 * trees before it reads material textures. Nothing is opened or merged: a clip named by two
 * objects gives two records, each with its own line.
 */
#include "engine/scene/asset_uses.h"

#include "engine/core/reflect.h"

namespace wf {

namespace {

void collectObject(const ObjectDesc& o, const std::string& file, std::vector<AssetUse>& out) {
    for (const auto& cd : o.components) {
        const std::string& type = cd.info->name;
        for (const auto& [f, v] : cd.fields) {
            auto add = [&](AssetUse::Kind k, const Value& val) {
                // Null, list and map values and empty text name no file, so they leave no record.
                if (val.kind == Value::Kind::Scalar && !val.text.empty())
                    out.push_back({k, val.text, file, val.line});
            };
            if (f->type.kind == Kind::Clip) add(AssetUse::Kind::Clip, v);
            if (f->type.kind == Kind::List && f->type.elem && f->type.elem->kind == Kind::Clip)
                for (const auto& item : v.items)
                    add(AssetUse::Kind::Clip, item);
            if (type == "Renderer" && f->name == "mesh" && !isPrimitiveMesh(v.text))
                add(AssetUse::Kind::Model, v);
            if (type == "Image" && f->name == "sprite") add(AssetUse::Kind::Sprite, v);
        }
    }
    for (const auto& ch : o.children)
        collectObject(ch, file, out);
}

} // namespace

// The match is exact and case-sensitive: "cube" is a shape, while "Cube" is collected as a model
// path.
bool isPrimitiveMesh(const std::string& name) {
    return name == "cube" || name == "sphere" || name == "capsule" || name == "cylinder" || name == "plane" ||
           name == "quad";
}

void collectAssets(const SceneDesc& d, std::vector<AssetUse>& out) {
    for (const auto& o : d.objects)
        collectObject(o, d.file, out);
    for (const auto& o : d.templates)
        collectObject(o, d.file, out);
    for (const auto& m : d.materials)
        if (!m.texture.empty()) out.push_back({AssetUse::Kind::Texture, m.texture, d.file, m.line});
}

std::vector<AssetUse> collectAssets(const ProjectDesc& project) {
    std::vector<AssetUse> out;
    for (const auto& name : project.scenes) {
        // A listed name without a description is skipped and adds nothing.
        auto it = project.sceneDescs.find(name);
        if (it != project.sceneDescs.end()) collectAssets(it->second, out);
    }
    return out;
}

} // namespace wf
