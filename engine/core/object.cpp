/*
 * Poses are kept as local values, and world values are derived through the parents. A setter
 * stores its local value and calls touch(), which takes a new stamp from the object space and
 * tells the space of the change; a cached world matrix holds only while its chain's stamp is
 * unchanged. Activity is cached likewise, against the space's hierarchy stamp. setActive and
 * setParent read the activity before their change and hand it to propagateActive, which calls the
 * component hooks.
 */
#include "engine/core/object.h"

#include "engine/core/component.h"
#include "engine/core/graph.h"
#include "engine/core/reflect.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace wf {

namespace detail {
// An object not held by a shared_ptr yields an empty weak pointer, so a Ref to it reads as
// missing.
std::weak_ptr<GameObject> weakOf(const GameObject* o) {
    return const_cast<GameObject*>(o)->weak_from_this();
}
bool isDestroyed(const GameObject* o) {
    return o->isDestroyed();
}
const GameObject* ownerOf(const GameObject* o) {
    return o;
}
} // namespace detail

// The largest stamp up to the root: own 5, parent 9, root 2 gives 9. New stamps exceed earlier
// ones, so a change to any ancestor raises it.
unsigned long long Transform::chainStamp() const {
    unsigned long long s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s = std::max(s, p->stamp_);
    return s;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPos_ = p;
    touch();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
}

Mat4 Transform::localToWorld() const {
    unsigned long long now = chainStamp();
    if (worldStamp_ == now) return world_;
    Mat4 m =
        glm::translate(Mat4(1), localPos_) * glm::mat4_cast(localRot_) * glm::scale(Mat4(1), localScale_);
    world_ = parent_ ? parent_->localToWorld() * m : m;
    worldStamp_ = now;
    return world_;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // Activity and world pose are worked out through parent_, so they must be read before it
    // changes.
    bool wasActive = gameObject().activeInHierarchy();
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_->gameObject().hasChildren_ = !sib.empty();
    }
    parent_ = parent;
    // Outdates the cached activity, so that propagateActive below sees the new parent.
    gameObject().hierarchyChanged();
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->gameObject().hasChildren_ = true;
    }
    if (worldPositionStays) {
        localPos_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
        localRot_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
        // World scale 6 under a parent of scale 2 becomes local 3; an axis where the parent's
        // scale is 0 gets 0 instead of a division by zero.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        localScale_ =
            Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    }
    // Needed even when the local pose is kept, since the world pose may differ under the new
    // parent.
    touch();
    gameObject().propagateActive(wasActive);
}

void Transform::translate(const Vec3& offset, bool relativeToSelf) {
    Vec3 d = relativeToSelf ? rotation() * offset : offset;
    setPosition(position() + d);
}

void Transform::rotateAround(const Vec3& axis, float degrees, bool relativeToSelf) {
    rotateBy(angleAxis(degrees, glm::normalize(axis)), relativeToSelf);
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 d = worldPoint - position();
    // lookRotation would answer identity for so short a direction; returning keeps the present
    // rotation.
    if (glm::length(d) <= 1e-6f) return;
    setRotation(lookRotation(d, up));
}

GameObject::GameObject(std::string n, ObjectSpace& space, SceneGraph* graph)
    : graph_(graph), space_(&space), name(std::move(n)) {}

GameObject::~GameObject() {
    for (Transform* c : transform_.children_) {
        c->parent_ = nullptr;
        c->stamp_ = space_->nextTransformStamp(); // its world pose is its local one now
    }
    // The children's cached activity may have depended on this object.
    hierarchyChanged();
    if (transform_.parent_) {
        auto& sib = transform_.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &transform_), sib.end());
        transform_.parent_->gameObject().hasChildren_ = !sib.empty();
    }
}

bool GameObject::workOutActive() const {
    // Asked by every per-object pass of every frame; the walk up is redone only after a
    // change anywhere.
    bool active = true;
    for (const Transform* t = &transform_; t; t = t->parent_)
        if (!t->gameObject().active_) {
            active = false;
            break;
        }
    activeCached_ = active;
    activeStamp_ = space_->hierarchyStamp();
    return active;
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    // Under an inactive parent this is false before and after, so no hook runs.
    bool was = activeInHierarchy();
    active_ = active;
    hierarchyChanged();
    propagateActive(was);
}

void GameObject::propagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || destroyed_) return;
    // Children change with the parent unless they are themselves inactive.
    for (auto& c : components_)
        if (c->enabled_) {
            if (now)
                c->onEnable();
            else
                c->onDisable();
        }
    // Walks a copy, since a hook may re-parent a child and so alter children_. A child whose own
    // flag is set shares its parent's state, so wasActive holds for it too.
    for (Transform* ch : std::vector<Transform*>(transform_.children_))
        if (ch->gameObject().active_) ch->gameObject().propagateActive(wasActive);
}

Tag& Tag::operator=(const std::string& s) {
    if (s == *this) return *this;
    std::string old = *this;
    std::string::operator=(s);
    owner_->tagChanged(old);
    return *this;
}

void GameObject::tagChanged(const std::string& old) {
    // Only an object already in the tag index (order_ not 0) has an entry to move from the old
    // tag.
    if (graph_ && order_ && !destroyed_) graph_->retag(this, old);
}

Component* GameObject::getComponent(const std::string& typeName) const {
    for (auto& c : components_)
        if (c->type_ && c->type_->is(typeName)) return c.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::subtree() {
    std::vector<GameObject*> out{this};
    // The list grows while it is walked, level by level; an index survives the reallocation that
    // would invalidate an iterator.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (Transform* ch : out[i]->transform_.children_)
            out.push_back(&ch->gameObject());
    return out;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    c->object_ = this;
    // Without a registered type there is no record of the hooks used, so all the flags are set.
    c->hooks_ = static_cast<unsigned char>(c->type_ ? c->type_->hooks : kAllHooks | kHookPointer);
    unstarted_ += !c->started_;
    components_.push_back(std::move(c));
    space_->listChanged(); // the engine's passes list components
    return components_.back().get();
}

} // namespace wf
