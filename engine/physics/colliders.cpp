#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace wf {

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>()) return rb;
    return nullptr;
}

void Collider::awake() {
    Engine::current().physics().add(this);
}

void Collider::onEnable() {
    Engine::current().physics().liveChanged(this);
}

void Collider::onDisable() {
    Engine::current().physics().liveChanged(this);
}

void Collider::onDestroy() {
    Engine::current().physics().remove(this);
}

void Rigidbody::fixedUpdate() {
    if (isKinematic) return;
    float dt = gametime::delta();
    if (useGravity) velocity.y -= 9.81f * dt;
    if (velocity != Vec3(0)) transform().setPosition(transform().position() + velocity * dt);
}

namespace physics {
std::optional<RayHit> raycast(const Ray& ray, unsigned layerMask) {
    return Engine::current().physics().raycast(ray, layerMask);
}
} // namespace physics

} // namespace wf
