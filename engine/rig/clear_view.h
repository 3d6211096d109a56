// A camera's clear view of what it follows: a camera that something solid hides from its
// target comes closer, over the ground, until nothing stands between them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

namespace rig {
/// Where a camera that wants to stand at `wanted` and see `target` stands: at `wanted` when
/// no static solid (physics::isStaticSolid) on `layerMask` lies on the line between them, nor
/// stands across the ground between them taller than 1.5 above the target (a wall the line
/// passes over would still fill the view); else moved toward the target across the ground,
/// its height kept (so its heading seen from above is kept too), to a little short of the
/// nearest such solid, and no nearer than half a unit across.
Vec3 clearView(const Vec3& target, const Vec3& wanted, unsigned layerMask = ~0u);
} // namespace rig

/// Keeps its object's camera in sight of `target`: after the frame's other work, when a
/// static solid on `solidLayers` stands between them, the camera comes closer (rig::clearView)
/// and looks at the target again. Made for a follow camera that places itself every frame
/// from its own heading and height (SmoothFollowPlayerCamera), which this keeps.
class CameraClearance : public Component {
    WF_COMPONENT(CameraClearance)
  public:
    Ref<GameObject> target;
    int solidLayers = -1;
    void lateUpdate() override;
};

} // namespace wf
