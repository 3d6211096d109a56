/*
 * Turns a parsed scene description into live objects in two passes. The first creates objects and
 * components depth first and notes each component beside its description; the second assigns field
 * values, so a field may refer to an object that stands later in the file. Building a whole scene
 * and adding a template instance share both passes and differ in where ids are looked up first.
 * The description is kept by pointer and must outlive the scene.
 */
#include "engine/scene/scene.h"

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"

#include <algorithm>
#include <unordered_map>

namespace wf {

// Exact match by linear search: a name listed twice gives its first position, and -1 means it is
// not in the list.
int ProjectDesc::buildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LoadFault::text() const {
    // One fault a line, whatever a file name or a quoted value holds.
    if (line > 0) return printable(file) + ":" + std::to_string(line) + ": " + printable(message);
    return printable(file) + ": " + printable(message);
}

// Materials are made here, before build() runs, so that fields resolved later can share them by
// id.
Scene::Scene(const SceneDesc& desc, int buildIndex, ObjectSpace& space)
    : SceneGraph(space), desc_(&desc), buildIndex_(buildIndex) {
    for (auto& m : desc.materials) {
        auto mat = std::make_shared<Material>();
        mat->id = m.id;
        mat->shader = m.shader;
        mat->color = m.color;
        mat->texture = m.texture;
        materials_.push_back(mat);
    }
}

Scene::~Scene() = default;

std::shared_ptr<Material> Scene::material(const std::string& id) const {
    for (auto& m : materials_)
        if (m->id == id) return m;
    return nullptr;
}

namespace {
const ObjectDesc* findTemplate(const SceneDesc& d, const std::string& id) {
    for (auto& t : d.templates)
        if (t.id == id) return &t;
    return nullptr;
}

class SceneResolver : public Resolver {
  public:
    SceneResolver(const Scene& s, const std::vector<GameObject*>* local) : scene_(s), local_(local) {}
    GameObject* object(const std::string& id) override {
        // With a local list, an instance's own "door" hides the scene's "door"; a null list goes
        // straight to the scene.
        if (local_)
            for (GameObject* o : *local_)
                if (o->id == id) return o;
        return scene_.findById(id);
    }
    const ObjectDesc* objectTemplate(const std::string& id) override {
        return findTemplate(scene_.desc(), id);
    }
    std::shared_ptr<Material> material(const std::string& id) override { return scene_.material(id); }

  private:
    const Scene& scene_;
    const std::vector<GameObject*>* local_;
};
} // namespace

// The pointers put in `toAssign` lead into `d.components`, so the description must stay unchanged
// until assignFields() has run.
GameObject* Scene::buildObject(const ObjectDesc& d, Transform* parent,
                               std::vector<std::pair<Component*, const ComponentDesc*>>& toAssign,
                               std::vector<GameObject*>& made) {
    GameObject* o = create(d.name, d.tag, parent);
    o->id = d.id;
    o->layer = d.layer;
    o->active_ = d.active;
    o->hierarchyChanged();
    Transform& t = o->transform();
    t.setLocalPosition(d.position);
    t.setLocalEulerAngles(d.rotation);
    t.setLocalScale(d.scale);
    for (auto& cd : d.components) {
        auto c = cd.info->create();
        c->type_ = cd.info;
        c->enabled_ = cd.enabled;
        // Ownership moves to the object here; the raw pointer is what the second pass uses to
        // reach the component.
        Component* raw = o->addComponent(std::move(c));
        toAssign.emplace_back(raw, &cd);
    }
    made.push_back(o);
    for (auto& ch : d.children)
        buildObject(ch, &t, toAssign, made);
    return o;
}

void Scene::assignFields(std::vector<std::pair<Component*, const ComponentDesc*>>& toAssign,
                         const std::vector<GameObject*>& /*made*/, std::vector<LoadFault>& faults,
                         const std::vector<GameObject*>* local) {
    SceneResolver resolver(*this, local);
    for (auto& [c, cd] : toAssign) {
        for (auto& [field, value] : cd->fields) {
            try {
                field->assign(*c, value, resolver);
            } catch (const ValueError& e) {
                faults.push_back({desc_->file, e.line ? e.line : value.line,
                                  cd->info->name + "." + field->name + ": " + e.what()});
            }
        }
    }
}

void Scene::build(std::vector<LoadFault>& faults) {
    std::vector<std::pair<Component*, const ComponentDesc*>> toAssign;
    std::vector<GameObject*> made;
    for (auto& d : desc_->objects)
        buildObject(d, nullptr, toAssign, made);
    assignFields(toAssign, made, faults, nullptr);
}

GameObject* Scene::instantiate(const ObjectDesc& tmpl, const std::string& idOverride,
                               std::vector<LoadFault>& faults) {
    std::vector<std::pair<Component*, const ComponentDesc*>> toAssign;
    std::vector<GameObject*> made;
    GameObject* root = buildObject(tmpl, nullptr, toAssign, made);
    // Ids inside the template name its own objects first, then the scene's.
    assignFields(toAssign, made, faults, &made);
    // Replaced only after the fields are assigned: until then a reference to the root by its
    // template id still finds it.
    root->id = idOverride;
    return root;
}

} // namespace wf
