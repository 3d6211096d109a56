// A follow camera: stays exactly `distance` behind its target horizontally, eases its
// heading (along the shorter arc) and its height toward the target's, and looks at the
// target, every frame. Its own yaw and height are the only state carried between frames.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class SmoothFollowPlayerCamera : public Component {
    WF_COMPONENT(SmoothFollowPlayerCamera)
  public:
    Ref<GameObject> target;    ///< the followed transform
    float distance = 15;       ///< horizontal distance behind the target
    float height = 5;          ///< camera height above the target's position
    float heightDamping = 3;   ///< share of the height gap closed per second
    float rotationDamping = 3; ///< share of the heading gap closed per second

    void update() override;

    /// The heading `current` eased toward `wanted` by `fraction` (clamped to 0..1) along
    /// the shorter arc; a gap of exactly 180 degrees turns toward increasing yaw. The
    /// result is not wrapped into 0..360.
    static float easeHeading(float current, float wanted, float fraction);
};

} // namespace wf
