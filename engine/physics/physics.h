// Physics: colliders, trigger contacts, ray casts and rigid body velocity.
//
// Two enabled colliders of active objects that overlap, at least one of them a trigger,
// are in contact (colliders of one object, or of one rigid body, never touch each other).
// Each physics step (PhysicsWorld::step, called by the engine) reports entry, stay (every
// step of the contact, the first one right after the entry) and exit to the enabled components
// of both objects, each told the other collider; a contact that ends because one side was
// disabled, deactivated or destroyed gives the live side its exit. Contact changes are collected during the
// step and delivered after it, so a reaction that destroys or deactivates an object cannot corrupt the step.
//
// Collider sizes follow the object's world scale and rotation. Moves, switches, showing or
// hiding, and changes of a collider's own settings (size, centre, trigger flag, through their
// setters) count at once, for ray casts too.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <memory>
#include <optional>
#include <vector>

namespace wf {

class Rigidbody;

/// The base of the three shapes; fields and scene references name it "Collider" (it is
/// not registered itself: a scene names one of the shapes).
class Collider : public Component {
    WF_COMPONENT(Collider)
  public:
    enum class Shape { Box, Sphere, Capsule };

    /// Where the shape sits in the object's own space.
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    virtual Shape shape() const = 0;
    /// The rigid body this collider belongs to: on its own object or an ancestor.
    Rigidbody* attachedRigidbody() const;
    /// Enabled, on an active object, not destroyed.
    bool live() const { return enabled() && gameObject().activeInHierarchy() && !gameObject().isDestroyed(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    int proxy = -1; // the physics world's handle

  protected:
    /// Tells the physics world that a setting changed. Settings are written through setters
    /// so that the world needs to read them only then (a turn on the spot reads none).
    void settingChanged();
    template <class T> void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        settingChanged();
    }

    Vec3 center_{0};
    bool isTrigger_ = false;
};

/// A box aligned with the object's axes: `size` scaled by the object's world scale.
class BoxCollider : public Collider {
    WF_COMPONENT(BoxCollider)
  public:
    Vec3 size() const { return size_; }
    void setSize(const Vec3& s) { set(size_, s); }
    Shape shape() const override { return Shape::Box; }

  private:
    Vec3 size_{1, 1, 1};
};

/// `radius` scaled by the largest of the object's world scale factors.
class SphereCollider : public Collider {
    WF_COMPONENT(SphereCollider)
  public:
    float radius() const { return radius_; }
    void setRadius(float r) { set(radius_, r); }
    Shape shape() const override { return Shape::Sphere; }

  private:
    float radius_ = 0.5f;
};

/// A capsule along the object's Y axis; `height` includes both caps and scales with Y,
/// `radius` with the larger of X and Z.
class CapsuleCollider : public Collider {
    WF_COMPONENT(CapsuleCollider)
  public:
    float radius() const { return radius_; }
    void setRadius(float r) { set(radius_, r); }
    float height() const { return height_; }
    void setHeight(float h) { set(height_, h); }
    Shape shape() const override { return Shape::Capsule; }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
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

/// A solid collider as an overlap query finds it: its world pose and extents as the world
/// holds them (a box's half sizes; a sphere's radius in x; a capsule's radius in x and the half
/// length of its core segment in y).
struct SolidShape {
    Collider* collider = nullptr;
    Collider::Shape shape = Collider::Shape::Box;
    Vec3 pos{0};
    Quat rot{1, 0, 0, 0};
    Vec3 half{0};
};

class CharacterBody;

struct ContactEvent {
    enum Type { Enter, Stay, Exit } type;
    /// A side destroyed before the step, kept alive until the event is delivered.
    std::shared_ptr<GameObject> holdA, holdB;
    Collider* a;
    Collider* b;
};

class PhysicsWorld {
  public:
    /// Follows the transforms of `space` (the objects of one engine).
    PhysicsWorld(ObjectSpace& space, bool queriesHitTriggers);
    ~PhysicsWorld();

    void add(Collider* c);
    /// Forgets a collider; its contacts end with exit reports in the next step.
    void remove(Collider* c);
    /// A collider was switched on or off, or its object shown or hidden.
    void liveChanged(Collider* c);
    /// One of a collider's settings (size, centre, trigger flag) changed.
    void settingChanged(Collider* c);
    /// One physics step's contacts: updateContacts, then each report delivered in turn to the
    /// enabled, started components of side `a`, then of side `b`, while that side is live.
    void step();
    /// Brings every collider that moved or changed up to date, then appends
    /// this step's contacts to `events`: exits first, then every contact's stay, a new one's
    /// entry right before it, in the order of the ages of the two colliders (the older one is
    /// `a`). The cost follows the colliders
    /// that changed and the contacts, not the number of colliders. (step() without the
    /// delivery: benchmarks measure it alone.)
    void updateContacts(std::vector<ContactEvent>& events);
    /// The nearest enabled collider of an active object on a layer in `layerMask` (bit
    /// 1 << layer), along a ray of unlimited length; trigger volumes only when the world
    /// hits triggers. A collider that holds the ray's origin is not hit.
    std::optional<RayHit> raycast(const Ray& ray, unsigned layerMask = ~0u) const;
    bool queriesHitTriggers() const { return hitTriggers_; }
    /// As raycast, but trigger volumes never count, whatever the project says.
    std::optional<RayHit> raycastSolids(const Ray& ray, unsigned layerMask = ~0u) const;
    /// Appends to `out` every enabled solid (not trigger) collider of an active object on a
    /// layer in `layerMask` whose bounds meet the box `lo`..`hi`, in no set order.
    void overlapSolids(const Vec3& lo, const Vec3& hi, unsigned layerMask,
                       std::vector<SolidShape>& out) const;

    /// Character bodies, in the order they joined; moveCharacters() puts each live one out
    /// of the solids it overlaps (the engine calls it in every physics step, after the
    /// components' physics-step work and before step()). With none, it does nothing.
    void addCharacter(CharacterBody* b);
    void removeCharacter(CharacterBody* b);
    void moveCharacters();

    /// The world's records and its jobs, split over the files of this folder (physics_world.h).
    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    bool hitTriggers_;
    std::vector<CharacterBody*> characters_;
};

namespace physics {
std::optional<RayHit> raycast(const Ray& ray, unsigned layerMask = ~0u);
/// Whether `c` is part of the still world that characters walk against and cameras keep
/// clear of: a live solid (not a trigger), not moved by a rigid body's velocity (none or a
/// kinematic one), and not on a character body's object or below one (characters pass
/// through one another).
bool isStaticSolid(const Collider& c);
} // namespace physics

/// Registers the physics service's component types.
void registerPhysicsTypes(Registry& reg);

} // namespace wf
