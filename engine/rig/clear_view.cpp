#include "engine/rig/clear_view.h"

#include "engine/core/context.h"
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

namespace wf {

namespace {
constexpr float kMargin = 0.4f;  // kept between the camera and the solid: its near plane and a little
constexpr float kNearest = 0.5f; // the least distance across to the target
constexpr int kRounds = 4;       // pulls in: the line from the nearer place may meet something else
constexpr int kSkips = 16;       // things on the line that are not static solids, passed over
// The height above the target of the level look-out: walls taller than a character's head
// (a room's walls, a cliff) hold the camera on the target's side even when the line of sight
// passes over them; fences, crates and benches do not.
constexpr float kHead = 1.5f;

// The distance along the ray to the first static solid within `length`, if any.
std::optional<float> firstSolid(const PhysicsWorld& world, Ray ray, float length, unsigned mask) {
    float gone = 0;
    for (int k = 0; k < kSkips; ++k) {
        auto hit = world.raycastSolids(ray, mask);
        if (!hit || gone + hit->distance > length) return std::nullopt;
        if (physics::isStaticSolid(*hit->collider)) return gone + hit->distance;
        // On from just inside the one passed over: a collider holding the origin is not hit.
        float on = hit->distance + 1e-3f;
        gone += on;
        ray.origin += ray.direction * on;
    }
    return std::nullopt;
}
} // namespace

namespace rig {
Vec3 clearView(const Vec3& target, const Vec3& wanted, unsigned layerMask) {
    Context* ctx = Context::currentOrNull();
    PhysicsWorld* world = ctx ? ctx->find<PhysicsWorld>() : nullptr;
    if (!world || !isFinite(target) || !isFinite(wanted)) return wanted;
    Vec3 at = wanted;
    for (int round = 0; round < kRounds; ++round) {
        Vec3 line = at - target;
        float length = glm::length(line);
        float across = std::hypot(line.x, line.z);
        if (length < 1e-4f || across <= kNearest) return at;
        Vec3 flat(line.x / across, 0, line.z / across);
        auto sight = firstSolid(*world, {target, line / length}, length, layerMask);
        auto level = firstSolid(*world, {target + Vec3(0, kHead, 0), flat}, across, layerMask);
        if (!sight && !level) return at;
        float hit = std::min(sight ? *sight / length * across : across, level ? *level : across);
        float keep = std::max(kNearest, hit - kMargin);
        if (keep >= across) return at;
        at = Vec3(target.x + flat.x * keep, at.y, target.z + flat.z * keep);
    }
    return at;
}
} // namespace rig

void CameraClearance::lateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Vec3 aim = t->transform().position();
    Transform& self = transform();
    Vec3 was = self.position();
    Vec3 at = rig::clearView(aim, was, static_cast<unsigned>(solidLayers));
    if (at == was) return;
    self.setPosition(at);
    if (glm::length(aim - at) > 1e-5f) self.lookAt(aim);
}

void CameraClearance::reflect(TypeBuilder<CameraClearance>& t) {
    t.module("engine")
        .summary("brings its camera closer when a solid hides the target")
        .setting("target", &CameraClearance::target)
        .setting("solidLayers", &CameraClearance::solidLayers);
}

} // namespace wf
