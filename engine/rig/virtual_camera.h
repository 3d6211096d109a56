// The camera rig's virtual camera: a follow target and a look-at target. When a scene has
// one, the window's main camera follows `follow` (from behind and above, at `offset`) and
// looks at `lookAt`; with `keepClear`, it comes closer when a solid stands between it and
// `follow` (rig::clearView).
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class VirtualCamera : public Component {
    WF_COMPONENT(VirtualCamera)
  public:
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    Vec3 offset{0, 2, -5};
    bool keepClear = false;
    void setFollow(GameObject* o) { follow.reset(o); }

    /// The first active virtual camera of the scene, or null.
    static VirtualCamera* active();
};

/// Registers the rig service's component types.
void registerRigTypes(Registry& reg);

} // namespace wf
