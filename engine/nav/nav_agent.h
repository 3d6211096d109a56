// Navigation agents: while enabled and given a destination, walk their object to it at
// `speed` units per second every frame, stopping within `stoppingDistance` of it.
//
// On a scene with a navigation mesh (nav_mesh.h) the agent follows a path on the mesh
// around the obstacles; a destination off the mesh is taken to the nearest point on it,
// and the object keeps the height above the mesh surface that it had when the path was
// planned. A path is planned when the destination changes (a move of under a tenth of a
// unit only slides the path's end) and again when something else moves the object off its
// path. With no mesh, or when the object is not near the mesh, it walks straight.
// Switched off (or its object hidden), the agent stops where it stands; switched on again
// it plans afresh from there.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <memory>

namespace wf {

class NavAgent : public Component {
    WF_COMPONENT(NavAgent)
  public:
    NavAgent();
    ~NavAgent() override;

    float speed = 3.5f;
    float stoppingDistance = 0;
    Vec3 destination{0};
    bool hasDestination = false;

    void setDestination(const Vec3& p);
    void awake() override;
    void update() override;
    void onEnable() override;

  private:
    struct Path;
    void walkStraight();
    /// False when the agent cannot use the mesh (then it walks straight).
    bool walkOnMesh();
    std::unique_ptr<Path> path_;
};

/// Registers the nav service's component types.
void registerNavTypes(Registry& reg);

} // namespace wf
