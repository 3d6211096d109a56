// The live objects of one scene, in the engine's order (file order, depth first, instances
// appended), with an index by tag. The scene loader fills it; the engine's passes, tag
// lookups and the dump read it.
#pragma once

#include "engine/core/object.h"
#include "engine/core/space.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace wf {

class SceneGraph {
  public:
    explicit SceneGraph(ObjectSpace& space) : space_(space) {}
    virtual ~SceneGraph();
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    ObjectSpace& space() const { return space_; }

    /// Every object in the engine's order, destroyed ones removed.
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* findById(const std::string& id) const;
    /// The live objects tagged `tag`, in the engine's order (inactive ones included).
    const std::vector<GameObject*>& withTag(const std::string& tag) const;

    /// A new object at the end of the order, under `parent` (its local pose kept) or at
    /// the root.
    GameObject* create(const std::string& name, const std::string& tag, Transform* parent = nullptr);

    /// Marks an object (and its subtree) destroyed and removes it; components are told
    /// onDisable (when active and enabled) and onDestroy.
    void destroyNow(GameObject* o);
    /// Tells every component onDisable/onDestroy, as the scene unloads.
    void unload();

  private:
    friend class GameObject;
    /// Moves an object from `oldTag`'s entry of the tag index to its new tag's.
    void retag(GameObject* o, const std::string& oldTag);

    ObjectSpace& space_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
    unsigned long long nextOrder_ = 0;
};

} // namespace wf
