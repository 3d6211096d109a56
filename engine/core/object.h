// Scene objects and their transforms.
//
// A GameObject lives in one scene; the scene owns it. Its transform holds the local pose
// relative to the parent; world values are derived on demand. Destroying an object (which
// takes effect at the end of the frame) destroys its children too, and every Ref to it
// reads as missing afterwards.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/space.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace wf {

class Component;
class GameObject;
class SceneGraph;
struct TypeInfo;

class Transform {
  public:
    /// The object this transform is part of (every transform is).
    GameObject& gameObject() const;
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    /// As !children().empty(), without reading the list (every move asks).
    bool hasChildren() const;

    // Local pose, relative to the parent.
    Vec3 localPosition() const { return localPos_; }
    Quat localRotation() const { return localRot_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRot_); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(quatFromEuler(e)); }

    // World pose.
    // Inline: most objects are roots, whose world pose is their local one, and physics asks
    // for the pose of every collider that moved.
    Vec3 position() const { return parent_ ? parent_->transformPoint(localPos_) : localPos_; }
    Quat rotation() const { return parent_ ? parent_->rotation() * localRot_ : localRot_; }
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    /// World scale, ignoring any shear that rotated non-uniform parents would give.
    Vec3 lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& e) { setRotation(quatFromEuler(e)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Mat4 localToWorld() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    /// Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    /// Moves by an offset taken in the object's own axes (rotation applied, not scale),
    /// or in world axes when relativeToSelf is false.
    void translate(const Vec3& offset, bool relativeToSelf = true);
    /// Rotates by Euler degrees about the object's own axes (or the world's).
    void rotate(const Vec3& eulerDegrees, bool relativeToSelf = true) {
        rotateBy(quatFromEuler(eulerDegrees), relativeToSelf);
    }
    /// Rotates by a turn taken in the object's own axes (or the world's).
    void rotateBy(const Quat& turn, bool relativeToSelf = true);
    /// Rotates about an axis through the object's own axes.
    void rotateAround(const Vec3& axis, float degrees, bool relativeToSelf = true);
    /// Faces a world point: forward toward it, world up as reference.
    void lookAt(const Vec3& worldPoint, const Vec3& up = kUp);

    /// Grows whenever this transform or one of its ancestors changes; lets a service
    /// (physics) skip objects that did not move. Changes are told to the observers of the
    /// object's space (ObjectSpace::Observer).
    unsigned long long chainStamp() const;
    /// A record the observer of the object's space keeps for this transform (the physics
    /// world: its colliders on it), so that a change finds it without a look-up. Null until
    /// set; nothing else reads or writes it.
    void* observerRecord() const { return record_; }
    void setObserverRecord(void* r) const { record_ = r; }

    /// The leading bytes that hold what a move and the physics world's look at it read (the
    /// fields up to the scale), for loops that ask for them ahead.
    static const std::size_t kHotBytes;

  private:
    friend class GameObject;
    Transform() = default;
    void touch(ObjectSpace::Change what = ObjectSpace::Change::Pose);

    // What a turn reads and writes comes first: with the object's own flags ahead of it, one
    // cache line. A move reads on into the next (its position and scale).
    Transform* parent_ = nullptr;
    mutable void* record_ = nullptr;
    Quat localRot_{1, 0, 0, 0};
    unsigned long long stamp_ = 0;
    Vec3 localPos_{0};
    Vec3 localScale_{1};
    std::vector<Transform*> children_;
    // The world matrix as of `worldStamp_` (the chain stamp it was worked out at): asked
    // for many times a frame (physics, UI rectangles, game code), changed by few.
    mutable Mat4 world_{1};
    mutable unsigned long long worldStamp_ = 0;
};

/// An object's tag. Reads as a string; assigning one keeps the scene's tag index (which
/// makes tag lookups cost only the objects that carry the tag) current.
class Tag : public std::string {
  public:
    explicit Tag(GameObject* owner) : std::string("Untagged"), owner_(owner) {}
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag& t) { return *this = static_cast<const std::string&>(t); }
    Tag& operator=(const std::string& s);
    Tag& operator=(const char* s) { return *this = std::string(s); }

  private:
    GameObject* owner_;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    /// An object of `space`, held by `graph` (null for a loose object, as in tests).
    GameObject(std::string name, ObjectSpace& space, SceneGraph* graph = nullptr);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// The cache line that holds what every frame reads of a moving object (its flags, then
    /// what a turn reads of its transform), for loops that ask for it ahead.
    const void* hotLine() const { return &space_; }

  private:
    friend class SceneGraph;
    friend class Scene;
    friend class Transform;
    friend class Tag;
    friend class Engine;

    // Read only now and then; beside the base's weak pointer in the object's first line.
    SceneGraph* graph_;
    std::vector<std::unique_ptr<Component>> components_;
    /// Place in the scene's order (later objects larger), 0 while not in the tag index.
    unsigned long long order_ = 0;

    // What every frame reads of every moving object (the passes' checks, a turn of its
    // transform), in a cache line of its own. Measured: a frame of the scale workload at
    // 30,000 objects then reads one line fewer of each spinning box, a third fewer misses.
    alignas(64) ObjectSpace* space_;
    bool active_ = true;
    bool destroyed_ = false;
    // activeInHierarchy() as last worked out, valid while no active flag or parent changed
    // anywhere in the space (its stamp grows with every such change).
    mutable bool activeCached_ = false;
    bool hasChildren_ = false; // its transform's children are not empty
    unsigned unstarted_ = 0;   // components not started yet
    mutable unsigned long long activeStamp_ = 0;
    Transform transform_;

  public:
    std::string name;
    std::string id;
    Tag tag{this};
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneGraph* graph() const { return graph_; }
    ObjectSpace& space() const { return *space_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        return activeStamp_ == space_->hierarchyStamp() ? activeCached_ : workOutActive();
    }
    /// Shows or hides the object; components of objects that leave the hierarchy's
    /// active set are told through onDisable, those that join it through onEnable.
    void setActive(bool active);

    bool isDestroyed() const { return destroyed_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    /// The first component whose registered type (or a base of it) is `typeName`.
    Component* getComponent(const std::string& typeName) const;
    Component* addComponent(std::unique_ptr<Component> c);
    /// This object and all its descendants, parents before children.
    std::vector<GameObject*> subtree();

  private:
    void propagateActive(bool wasActive);
    void tagChanged(const std::string& old);
    /// Tells every object of the space that an active flag or a parent changed somewhere.
    void hierarchyChanged() { space_->hierarchyChanged(); }
    bool workOutActive() const;
};

inline const std::size_t Transform::kHotBytes = offsetof(Transform, children_);
// An object is not standard-layout, but its base holds no fields the compilers would move.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// A transform is always its object's member: the object is found from where it sits.
inline GameObject& Transform::gameObject() const {
    // What a turn reads of the object, from its flags to the transform's change stamp, fits
    // the line that begins with them.
    static_assert(offsetof(GameObject, transform_) + offsetof(Transform, localPos_) -
                      offsetof(GameObject, space_) <=
                  64);
    return *reinterpret_cast<GameObject*>(reinterpret_cast<char*>(const_cast<Transform*>(this)) -
                                          offsetof(GameObject, transform_));
}
#pragma GCC diagnostic pop

// Inline: every spinning prop turns and tells the physics world each frame.
inline bool Transform::hasChildren() const {
    return gameObject().hasChildren_;
}
inline void Transform::touch(ObjectSpace::Change what) {
    ObjectSpace& space = *gameObject().space_;
    stamp_ = space.nextTransformStamp();
    space.transformChanged(*this, what);
}
inline void Transform::setLocalRotation(const Quat& q) {
    localRot_ = glm::normalize(q);
    touch(ObjectSpace::Change::Turn);
}
inline void Transform::rotateBy(const Quat& q, bool relativeToSelf) {
    if (relativeToSelf)
        setLocalRotation(localRot_ * q);
    else
        setRotation(q * rotation());
}

} // namespace wf
