#include "app/window/assets.h"

#include "app/window/meshes.h"
#include "engine/core/reflect.h"

#include <filesystem>
#include <iostream>

namespace wf::play {

namespace fs = std::filesystem;

namespace {

void collectObject(const ObjectDesc& o, const std::string& file, std::vector<AssetUse>& out) {
    for (const auto& cd : o.components) {
        const std::string& type = cd.info ? cd.info->name : std::string();
        for (const auto& [f, v] : cd.fields) {
            auto add = [&](AssetUse::Kind k, const Value& val) {
                if (val.kind == Value::Kind::Scalar && !val.text.empty())
                    out.push_back({k, val.text, file, val.line});
            };
            if (f->type.kind == Kind::Clip) add(AssetUse::Kind::Clip, v);
            if (f->type.kind == Kind::List && f->type.elem && f->type.elem->kind == Kind::Clip)
                for (const auto& item : v.items)
                    add(AssetUse::Kind::Clip, item);
            if (type == "Renderer" && f->name == "mesh" && !isPrimitive(v.text))
                add(AssetUse::Kind::Model, v);
            if (type == "Image" && f->name == "sprite") add(AssetUse::Kind::Sprite, v);
        }
    }
    for (const auto& ch : o.children)
        collectObject(ch, file, out);
}

} // namespace

std::vector<AssetUse> collectAssets(const ProjectDesc& project) {
    std::vector<AssetUse> out;
    for (const auto& name : project.scenes) {
        auto it = project.sceneDescs.find(name);
        if (it == project.sceneDescs.end()) continue;
        const SceneDesc& d = it->second;
        for (const auto& o : d.objects)
            collectObject(o, d.file, out);
        for (const auto& o : d.templates)
            collectObject(o, d.file, out);
        for (const auto& m : d.materials)
            if (!m.texture.empty()) out.push_back({AssetUse::Kind::Texture, m.texture, d.file, m.line});
    }
    return out;
}

std::string AssetStore::fullPath(const std::string& path) const {
    return (fs::path(dir_) / path).string();
}

bool AssetStore::preload(const ProjectDesc& project, std::vector<LoadFault>& faults) {
    dir_ = project.dir;
    std::size_t before = faults.size();
    for (const AssetUse& use : collectAssets(project)) {
        std::string error;
        if (use.kind == AssetUse::Kind::Model) {
            if (models_.count(use.path)) continue;
            auto m = std::make_unique<ModelData>();
            if (!loadModel(fullPath(use.path), *m, error)) {
                faults.push_back({use.file, use.line, "cannot load model '" + use.path + "': " + error});
                models_[use.path] = nullptr;
                continue;
            }
            models_[use.path] = std::move(m);
        } else if (use.kind == AssetUse::Kind::Texture || use.kind == AssetUse::Kind::Sprite) {
            if (images_.count(use.path)) continue;
            auto img = std::make_unique<ImageData>();
            if (!loadImage(fullPath(use.path), *img, error)) {
                const char* what = use.kind == AssetUse::Kind::Texture ? "texture" : "sprite";
                faults.push_back({use.file, use.line,
                                  std::string("cannot load ") + what + " '" + use.path + "': " + error});
                images_[use.path] = nullptr;
                continue;
            }
            images_[use.path] = std::move(img);
        }
    }
    return faults.size() == before;
}

const ImageData* AssetStore::image(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second.get();
    auto img = std::make_unique<ImageData>();
    std::string error;
    if (!loadImage(fullPath(path), *img, error)) {
        std::cerr << "warning: cannot load picture '" << path << "': " << error << '\n';
        img.reset();
    }
    return (images_[path] = std::move(img)).get();
}

const ModelData* AssetStore::model(const std::string& path) {
    auto it = models_.find(path);
    if (it != models_.end()) return it->second.get();
    auto m = std::make_unique<ModelData>();
    std::string error;
    if (!loadModel(fullPath(path), *m, error)) {
        std::cerr << "warning: cannot load model '" << path << "': " << error << '\n';
        m.reset();
    }
    return (models_[path] = std::move(m)).get();
}

} // namespace wf::play
