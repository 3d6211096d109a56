// A live scene: the objects built from a scene file plus instances, in the engine's order
// (file order, depth first, instances appended), and the scene's materials.
#pragma once

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/scene/scene_desc.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace wf {

class NavMesh;

class Scene {
  public:
    Scene(const SceneDesc& desc, int buildIndex);
    ~Scene();

    const std::string& name() const { return desc_->name; }
    int buildIndex() const { return buildIndex_; }
    const SceneDesc& desc() const { return *desc_; }

    /// Every object in the engine's order, destroyed ones removed.
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* findById(const std::string& id) const;
    std::shared_ptr<Material> material(const std::string& id) const;
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }

    /// Builds every object of the file. Faults (bad values, bad references) are appended to
    /// `faults`; on faults the scene is left unusable.
    void build(std::vector<LoadFault>& faults);
    /// Builds one template instance as a root object at the end of the order; the instance
    /// gets `idOverride` as its id.
    GameObject* instantiate(const ObjectDesc& tmpl, const std::string& idOverride,
                            std::vector<LoadFault>& faults);

    /// Marks an object (and its subtree) destroyed and removes it; components are told
    /// onDisable (when active and enabled) and onDestroy.
    void destroyNow(GameObject* o);
    /// Tells every component onDisable/onDestroy, as the scene unloads.
    void unload();

    /// The live objects tagged `tag`, in the engine's order (inactive ones included).
    const std::vector<GameObject*>& withTag(const std::string& tag) const;
    /// Moves an object of the scene from `oldTag`'s entry of the tag index to its new tag's.
    void retag(GameObject* o, const std::string& oldTag);
    /// Grows whenever the object list of any scene changes (objects built, destroyed or
    /// unloaded): lets a service keep a list derived from it and rebuild it only then.
    static unsigned long long listStamp();

    /// Builds the navigation mesh from the scene as it stands (engine/nav/nav_mesh.h), when
    /// any of its objects or templates carries a navigation agent.
    void buildNavMesh();
    /// Null when the scene has no navigation mesh.
    const NavMesh* navMesh() const { return navMesh_.get(); }

  private:
    GameObject* buildObject(const ObjectDesc& d, Transform* parent,
                            std::vector<std::pair<Component*, const ComponentDesc*>>& toAssign,
                            std::vector<GameObject*>& made);
    void assignFields(std::vector<std::pair<Component*, const ComponentDesc*>>& toAssign,
                      const std::vector<GameObject*>& made, std::vector<LoadFault>& faults,
                      const std::vector<GameObject*>* local);

    const SceneDesc* desc_;
    int buildIndex_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::unique_ptr<NavMesh> navMesh_;
    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
    unsigned long long nextOrder_ = 0;
};

} // namespace wf
