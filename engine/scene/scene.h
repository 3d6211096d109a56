// A live scene: the objects built from a scene file plus instances, in the engine's order
// (file order, depth first, instances appended), and the scene's materials.
#pragma once

#include "engine/core/graph.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/scene/scene_desc.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace wf {

class Scene : public SceneGraph {
  public:
    Scene(const SceneDesc& desc, int buildIndex, ObjectSpace& space);
    ~Scene() override;

    const std::string& name() const { return desc_->name; }
    int buildIndex() const { return buildIndex_; }
    const SceneDesc& desc() const { return *desc_; }

    std::shared_ptr<Material> material(const std::string& id) const;
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }

    /// Builds every object of the file. Faults (bad values, bad references) are appended to
    /// `faults`; on faults the scene is left unusable.
    void build(std::vector<LoadFault>& faults);
    /// Builds one template instance as a root object at the end of the order; the instance
    /// gets `idOverride` as its id.
    GameObject* instantiate(const ObjectDesc& tmpl, const std::string& idOverride,
                            std::vector<LoadFault>& faults);

  private:
    GameObject* buildObject(const ObjectDesc& d, Transform* parent,
                            std::vector<std::pair<Component*, const ComponentDesc*>>& toAssign,
                            std::vector<GameObject*>& made);
    void assignFields(std::vector<std::pair<Component*, const ComponentDesc*>>& toAssign,
                      const std::vector<GameObject*>& made, std::vector<LoadFault>& faults,
                      const std::vector<GameObject*>* local);

    const SceneDesc* desc_;
    int buildIndex_;
    std::vector<std::shared_ptr<Material>> materials_;
};

} // namespace wf
