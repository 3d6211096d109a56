/*
 * Keeps a scene's objects in creation order and a tag index of plain pointers beside them. The
 * object list holds the shared ownership, so whatever leaves it must leave the index too. An
 * object's order_ is its sort key within a tag's list, and 0 means it is not indexed.
 */
#include "engine/core/graph.h"

#include "engine/core/component.h"

#include <algorithm>

namespace wf {

SceneGraph::~SceneGraph() = default;

GameObject* SceneGraph::findById(const std::string& id) const {
    for (auto& o : objects_)
        if (o->id == id) return o.get();
    return nullptr;
}

const std::vector<GameObject*>& SceneGraph::withTag(const std::string& tag) const {
    static const std::vector<GameObject*> none;
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? none : it->second;
}

GameObject* SceneGraph::create(const std::string& name, const std::string& tag, Transform* parent) {
    auto o = std::make_shared<GameObject>(name, space_, this);
    o->tag = tag; // before it joins the index
    if (parent) o->transform().setParent(parent, false);
    objects_.push_back(o);
    // Numbers start at 1 and only grow, so appending to the tag's list below keeps it sorted.
    o->order_ = ++nextOrder_;
    space_.listChanged();
    byTag_[o->tag].push_back(o.get());
    return o.get();
}

// Expects o->tag to hold the new tag already. An object of order 5 entering a list with orders 2
// and 7 lands between them.
void SceneGraph::retag(GameObject* o, const std::string& oldTag) {
    auto& from = byTag_[oldTag];
    from.erase(std::remove(from.begin(), from.end(), o), from.end());
    auto& to = byTag_[o->tag];
    to.insert(
        std::lower_bound(to.begin(), to.end(), o,
                         [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; }),
        o);
}

// Works in two passes, so the whole subtree hears onDisable() before any of it is marked destroyed
// or gets onDestroy().
void SceneGraph::destroyNow(GameObject* o) {
    if (!o || o->destroyed_) return;
    std::vector<GameObject*> subtree = o->subtree();
    for (GameObject* g : subtree) {
        bool active = g->activeInHierarchy();
        for (auto& c : g->components())
            if (active && c->enabled()) c->onDisable();
    }
    for (GameObject* g : subtree) {
        // Set before onDestroy(), so a nested destroyNow() on this object returns at once.
        g->destroyed_ = true;
        if (g->order_) {
            auto& list = byTag_[g->tag];
            list.erase(std::remove(list.begin(), list.end(), g), list.end());
            g->order_ = 0;
        }
        for (auto& c : g->components())
            c->onDestroy();
    }
    // Detach the subtree root from its parent so the parent's child list stays valid.
    o->transform().setParent(nullptr, true);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& p) { return p->destroyed_; }),
                   objects_.end());
    space_.listChanged();
}

void SceneGraph::unload() {
    for (auto& o : objects_) {
        bool active = o->activeInHierarchy();
        for (auto& c : o->components())
            if (active && c->enabled()) c->onDisable();
    }
    for (auto& o : objects_) {
        o->destroyed_ = true;
        for (auto& c : o->components())
            c->onDestroy();
    }
    objects_.clear();
    byTag_.clear();
    space_.listChanged();
}

} // namespace wf
