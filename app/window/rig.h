// The camera rig: while the scene has an active virtual camera with a follow target, the
// main camera stands at the virtual camera's offset from the target, taken in the target's
// yaw frame (the default offset is behind and above), and looks at the look-at target, or
// at the follow target when there is none; a virtual camera that keeps clear comes closer
// when a solid stands between it and the follow target.
#pragma once

#include "engine/core/math.h"

namespace wf {
class Camera;
class VirtualCamera;
} // namespace wf

namespace wf::play {

struct RigPose {
    Vec3 position{0};
    Vec3 lookAt{0};
};

/// Where the rig puts the camera for a target at `targetPosition` with heading `targetYaw`.
RigPose rigPose(const Vec3& targetPosition, float targetYaw, const Vec3& offset, const Vec3& lookAt);

/// Moves the main camera after the scene's active virtual camera; false when there is
/// nothing to follow.
bool followVirtualCamera();

} // namespace wf::play
