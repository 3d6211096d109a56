// Physics: colliders, trigger contacts, ray casts and rigid body velocity.
//
// Two enabled colliders of active objects that overlap, at least one of them a trigger,
// are in contact. Each physics step reports entry, stay (every step) and exit to the
// enabled components of both objects, each told the other collider; a contact that ends
// because one side was disabled, deactivated or destroyed gives the live side its exit.
// Contact changes are collected during the step and delivered after it, so a reaction that
// destroys or deactivates an object cannot corrupt the step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <memory>
#include <optional>
#include <vector>

namespace wf {

class Rigidbody;

class Collider : public Component {
  public:
    static constexpr const char* kTypeName = "Collider";
    enum class Shape { Box, Sphere, Capsule };

    Vec3 center{0};
    bool isTrigger = false;

    virtual Shape shape() const = 0;
    /// The rigid body this collider belongs to: on its own object or an ancestor.
    Rigidbody* attachedRigidbody() const;
    /// Enabled, on an active object, not destroyed.
    bool live() const { return enabled() && gameObject().activeInHierarchy() && !gameObject().isDestroyed(); }

    void awake() override;
    void onDestroy() override;

    int proxy = -1; // the physics world's handle
};

/// An axis-aligned box in the object's space: `size` scaled by the object's world scale.
class BoxCollider : public Collider {
    WF_COMPONENT(BoxCollider)
    Vec3 size{1, 1, 1};
    Shape shape() const override { return Shape::Box; }
};

class SphereCollider : public Collider {
    WF_COMPONENT(SphereCollider)
    float radius = 0.5f;
    Shape shape() const override { return Shape::Sphere; }
};

/// A capsule along the object's Y axis; `height` includes both caps.
class CapsuleCollider : public Collider {
    WF_COMPONENT(CapsuleCollider)
    float radius = 0.5f;
    float height = 2.0f;
    Shape shape() const override { return Shape::Capsule; }
};

/// Moves its object by `velocity` every physics step (plus gravity when asked). There is
/// no collision response: contacts are trigger reports only.
class Rigidbody : public Component {
    WF_COMPONENT(Rigidbody)
    Vec3 velocity{0};
    bool useGravity = false;
    bool isKinematic = false;
    void fixedUpdate() override;
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1}; // unit
};

struct RayHit {
    Collider* collider = nullptr;
    /// The object carrying the collider's rigid body, or the collider's own object.
    GameObject* object = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

struct ContactEvent {
    enum Type { Enter, Stay, Exit } type;
    // Keep both objects alive until the event is delivered.
    std::shared_ptr<GameObject> holdA, holdB;
    Collider* a;
    Collider* b;
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(bool queriesHitTriggers);
    ~PhysicsWorld();

    void add(Collider* c);
    /// Forgets a collider; its contacts end with exit reports in the next step.
    void remove(Collider* c);
    /// Brings every collider's bounds up to date, then appends this step's contact
    /// changes (entries, stays, exits) to `events`.
    void updateContacts(std::vector<ContactEvent>& events);
    /// The nearest enabled collider of an active object on a layer in `layerMask`,
    /// along a ray of unlimited length.
    std::optional<RayHit> raycast(const Ray& ray, unsigned layerMask = ~0u) const;
    bool queriesHitTriggers() const { return hitTriggers_; }
    std::size_t colliderCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool hitTriggers_;
};

namespace physics {
std::optional<RayHit> raycast(const Ray& ray, unsigned layerMask = ~0u);
}

} // namespace wf
