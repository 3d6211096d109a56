/*
 * Ties colliders and rigid bodies to the physics world of the current Context. A collider joins
 * that world in awake, reports enabling, disabling and changed settings while it is there, and
 * leaves in onDestroy. Rigid bodies move themselves in fixedUpdate by writing their transform. The
 * reflect functions describe the settings of each type, and registerPhysicsTypes enters the types
 * in a Registry.
 */
#include "engine/core/context.h"
#include "engine/core/time.h"
#include "engine/physics/character_body.h"
#include "engine/physics/physics.h"

namespace wf {

// Climbs from the collider's own object towards the root, so the nearest body wins and a child
// collider shares its parent's. A kinematic body counts too; null means no object on the way has
// one.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>()) return rb;
    return nullptr;
}

void Collider::awake() {
    Context::current().get<PhysicsWorld>().add(this);
}

// The call carries no state, the same as in onDisable, so the world has to read it from the
// collider.
void Collider::onEnable() {
    Context::current().get<PhysicsWorld>().liveChanged(this);
}

void Collider::onDisable() {
    Context::current().get<PhysicsWorld>().liveChanged(this);
}

void Collider::setCenter(const Vec3& c) {
    set(center_, c);
}

void Collider::setTrigger(bool trigger) {
    set(isTrigger_, trigger);
}

void Collider::settingChanged() {
    // Before it joins a world (while a scene is built) there is no one to tell.
    if (proxy >= 0) Context::current().get<PhysicsWorld>().settingChanged(this);
}

void Collider::onDestroy() {
    Context::current().get<PhysicsWorld>().remove(this);
}

void Rigidbody::fixedUpdate() {
    // Returns before gravity, so a kinematic body's velocity does not build up.
    if (isKinematic) return;
    float dt = gametime::delta();
    // Velocity changes before position: from rest with dt 0.02 it becomes -0.1962, and this same
    // step already drops the object by about 0.0039.
    if (useGravity) velocity.y -= 9.81f * dt;
    // At zero velocity the transform is not written at all.
    if (velocity != Vec3(0)) transform().setPosition(transform().position() + velocity * dt);
}

namespace physics {
std::optional<RayHit> raycast(const Ray& ray, unsigned layerMask) {
    return Context::current().get<PhysicsWorld>().raycast(ray, layerMask);
}
} // namespace physics

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.module("engine")
        .summary("a box collider (size scaled by the object's scale)")
        .base("Collider")
        .setting("center", &BoxCollider::center_)
        .setting("size", &BoxCollider::size_)
        .nonNegative()
        .setting("isTrigger", &BoxCollider::isTrigger_);
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.module("engine")
        .summary("a sphere collider")
        .base("Collider")
        .setting("center", &SphereCollider::center_)
        .setting("radius", &SphereCollider::radius_)
        .nonNegative()
        .setting("isTrigger", &SphereCollider::isTrigger_);
}

// The height includes both round ends: colliderPose turns height 2 and radius 0.5, unscaled, into
// a core half length of 0.5. A height below twice the radius gives 0, a sphere.
void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.module("engine")
        .summary("a capsule collider along the object's Y axis")
        .base("Collider")
        .setting("center", &CapsuleCollider::center_)
        .setting("radius", &CapsuleCollider::radius_)
        .nonNegative()
        .setting("height", &CapsuleCollider::height_)
        .nonNegative()
        .setting("isTrigger", &CapsuleCollider::isTrigger_);
}

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
    t.module("engine")
        .summary("moves its object by its velocity every physics step")
        .setting("velocity", &Rigidbody::velocity)
        .setting("useGravity", &Rigidbody::useGravity)
        .setting("isKinematic", &Rigidbody::isKinematic);
}

void registerPhysicsTypes(Registry& reg) {
    registerType<BoxCollider>(reg);
    registerType<SphereCollider>(reg);
    registerType<CapsuleCollider>(reg);
    registerType<Rigidbody>(reg);
    registerType<CharacterBody>(reg);
}

} // namespace wf
