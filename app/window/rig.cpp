/*
 * Reads the active virtual camera afresh on each call, works out a pose from its follow target and
 * writes it to the main camera's transform; nothing is kept here between calls.
 */
#include "app/window/rig.h"

#include "engine/render/camera.h"
#include "engine/rig/clear_view.h"
#include "engine/rig/virtual_camera.h"

namespace wf::play {

RigPose rigPose(const Vec3& target, float yaw, const Vec3& offset, const Vec3& lookAt) {
    return {target + quatFromEuler(Vec3(0, yaw, 0)) * offset, lookAt};
}

bool followVirtualCamera() {
    Camera* cam = Camera::main();
    VirtualCamera* v = VirtualCamera::active();
    if (!cam || !v) return false;
    GameObject* follow = v->follow.get();
    if (!follow || follow->isDestroyed()) return false;
    GameObject* look = v->lookAt.get();
    // A destroyed look-at target counts as none, while a destroyed follow target leaves the camera
    // untouched.
    if (look && look->isDestroyed()) look = nullptr;
    const Transform& ft = follow->transform();
    RigPose p = rigPose(ft.position(), ft.eulerAngles().y, v->offset,
                        look ? look->transform().position() : ft.position());
    if (v->keepClear) p.position = rig::clearView(ft.position(), p.position);
    Transform& ct = cam->transform();
    ct.setPosition(p.position);
    // With the camera practically on the look-at point there is no direction to face, so its
    // rotation stays as it was.
    if (glm::length(p.lookAt - p.position) > 1e-5f) ct.lookAt(p.lookAt);
    return true;
}

} // namespace wf::play
