#include "engine/scene/scene.h"

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <unordered_map>

namespace wf {

std::string LoadFault::text() const {
    if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
    return file + ": " + message;
}

namespace {
unsigned long long gListStamp = 0;
} // namespace

unsigned long long Scene::listStamp() {
    return gListStamp;
}

Scene::Scene(const SceneDesc& desc, int buildIndex) : desc_(&desc), buildIndex_(buildIndex) {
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

GameObject* Scene::findById(const std::string& id) const {
    for (auto& o : objects_)
        if (o->id == id) return o.get();
    return nullptr;
}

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

GameObject* Scene::buildObject(const ObjectDesc& d, Transform* parent,
                               std::vector<std::pair<Component*, const ComponentDesc*>>& toAssign,
                               std::vector<GameObject*>& made) {
    auto o = std::make_shared<GameObject>(d.name, this);
    o->id = d.id;
    o->tag = d.tag;
    o->layer = d.layer;
    o->active_ = d.active;
    GameObject::hierarchyChanged();
    Transform& t = o->transform();
    if (parent) t.setParent(parent, false);
    t.setLocalPosition(d.position);
    t.setLocalEulerAngles(d.rotation);
    t.setLocalScale(d.scale);
    for (auto& cd : d.components) {
        auto c = cd.info->create();
        c->type_ = cd.info;
        c->enabled_ = cd.enabled;
        Component* raw = o->addComponent(std::move(c));
        toAssign.emplace_back(raw, &cd);
    }
    objects_.push_back(o);
    o->order_ = ++nextOrder_;
    ++gListStamp;
    byTag_[o->tag].push_back(o.get());
    made.push_back(o.get());
    for (auto& ch : d.children)
        buildObject(ch, &t, toAssign, made);
    return o.get();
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
    root->id = idOverride;
    return root;
}

void Scene::destroyNow(GameObject* o) {
    if (!o || o->destroyed_) return;
    std::vector<GameObject*> subtree = o->subtree();
    for (GameObject* g : subtree) {
        bool active = g->activeInHierarchy();
        for (auto& c : g->components_)
            if (active && c->enabled_) c->onDisable();
    }
    for (GameObject* g : subtree) {
        g->destroyed_ = true;
        if (g->order_) {
            auto& list = byTag_[g->tag];
            list.erase(std::remove(list.begin(), list.end(), g), list.end());
            g->order_ = 0;
        }
        for (auto& c : g->components_)
            c->onDestroy();
    }
    // Detach the subtree root from its parent so the parent's child list stays valid.
    o->transform().setParent(nullptr, true);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& p) { return p->destroyed_; }),
                   objects_.end());
    ++gListStamp;
}

namespace {
bool carriesAgent(const ObjectDesc& d) {
    for (auto& c : d.components)
        if (c.info && c.info->name == NavAgent::kTypeName) return true;
    return std::any_of(d.children.begin(), d.children.end(), carriesAgent);
}
} // namespace

void Scene::buildNavMesh() {
    // Only agents use the mesh: scenes without one skip the build.
    auto any = [](const std::vector<ObjectDesc>& v) { return std::any_of(v.begin(), v.end(), carriesAgent); };
    navMesh_ = any(desc_->objects) || any(desc_->templates) ? NavMesh::build(*this) : nullptr;
}

const std::vector<GameObject*>& Scene::withTag(const std::string& tag) const {
    static const std::vector<GameObject*> none;
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? none : it->second;
}

void Scene::retag(GameObject* o, const std::string& oldTag) {
    auto& from = byTag_[oldTag];
    from.erase(std::remove(from.begin(), from.end(), o), from.end());
    auto& to = byTag_[o->tag];
    to.insert(
        std::lower_bound(to.begin(), to.end(), o,
                         [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; }),
        o);
}

void Scene::unload() {
    for (auto& o : objects_) {
        bool active = o->activeInHierarchy();
        for (auto& c : o->components_)
            if (active && c->enabled_) c->onDisable();
    }
    for (auto& o : objects_) {
        o->destroyed_ = true;
        for (auto& c : o->components_)
            c->onDestroy();
    }
    objects_.clear();
    byTag_.clear();
    ++gListStamp;
}

} // namespace wf
