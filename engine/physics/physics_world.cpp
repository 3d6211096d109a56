// The physics world on Bullet's collision world: a dynamic AABB tree broadphase, exact
// narrow-phase overlap from the contact manifolds, and ray casts walking the same tree.
//
// Only pairs with a trigger on one side can be contacts, so filter groups keep solid-solid
// pairs out of the broadphase. Colliders that did not change sleep: Bullet neither
// re-bounds them nor re-tests a pair of two sleepers, whose manifold therefore still holds
// the last answer. Contacts are the sorted set of exact pairs, diffed step to step.
#include "engine/physics/physics.h"

// Bullet's own box header trips GCC's flow analysis once its shapes are compiled here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletCollisionCommon.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace wf {

namespace {

constexpr int kSolidGroup = 1;
constexpr int kTriggerGroup = 2;

// Boxes without Bullet's collision margin, which would round their corners.
struct BoxShape : btBoxShape {
    BoxShape() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) { setMargin(0); }
    void resize(const btVector3& half) { m_implicitShapeDimensions = half; }
};

struct CapsuleShape : btCapsuleShape {
    CapsuleShape() : btCapsuleShape(0.5f, 1.0f) {}
    void resize(float radius, float halfHeight) {
        m_implicitShapeDimensions.setValue(radius, halfHeight, radius);
        m_collisionMargin = radius;
    }
};

btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float maxAbs(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

} // namespace

struct PhysicsWorld::Impl {
    struct Entry {
        Collider* c = nullptr;
        std::uint64_t seq = 0;
        btCollisionObject obj;
        std::unique_ptr<btConvexInternalShape> shape;
        bool inWorld = false, awake = false, trigger = false;
        unsigned long long stamp = ~0ull;
        // The collider's own fields as last built.
        Vec3 center{0}, size{0};
        float radius = 0, height = 0;
        // World pose and extents: box half sizes, or the radius and the half length of
        // the capsule's core segment (x, y).
        Vec3 pos{0};
        Quat rot{1, 0, 0, 0};
        Vec3 half{0};
        const Rigidbody* body = nullptr;
        int contacts = 0;
    };
    struct Pair {
        Entry* a;
        Entry* b;
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    static bool before(const Pair& x, const Pair& y) {
        return x.a->seq != y.a->seq ? x.a->seq < y.a->seq : x.b->seq < y.b->seq;
    }

    // Entries outlive the Bullet world, whose destructor still reads its objects.
    std::vector<std::unique_ptr<Entry>> entries;
    // Removed colliders still in a contact: kept, with their objects, until the exits
    // of the next step carry them.
    std::vector<std::pair<std::unique_ptr<Entry>, std::shared_ptr<GameObject>>> retired;
    std::vector<Entry*> awakeList;
    std::vector<Pair> contacts;
    std::uint64_t nextSeq = 0;
    unsigned long long seenStamp = ~0ull;
    bool liveDirty = true;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    Impl() { world.setForceUpdateAllAabbs(false); }

    static Entry* entryOf(const btCollisionObject* o) { return static_cast<Entry*>(o->getUserPointer()); }

    void wake(Entry& e) {
        if (e.awake) return;
        e.awake = true;
        e.obj.forceActivationState(ACTIVE_TAG);
        awakeList.push_back(&e);
    }

    void leaveWorld(Entry& e) {
        if (!e.inWorld) return;
        world.removeCollisionObject(&e.obj);
        e.inWorld = false;
    }

    // Brings one entry in line with its collider: in the world exactly while live, with
    // its current pose and size.
    void refresh(Entry& e) {
        Collider& c = *e.c;
        if (!c.live()) {
            leaveWorld(e);
            return;
        }
        const Transform& t = c.transform();
        unsigned long long stamp = t.chainStamp();
        float radius = 0, height = 0;
        Vec3 size{0};
        switch (c.shape()) {
        case Collider::Shape::Box:
            size = static_cast<const BoxCollider&>(c).size;
            break;
        case Collider::Shape::Sphere:
            radius = static_cast<const SphereCollider&>(c).radius;
            break;
        case Collider::Shape::Capsule:
            radius = static_cast<const CapsuleCollider&>(c).radius;
            height = static_cast<const CapsuleCollider&>(c).height;
            break;
        }
        if (e.inWorld && stamp == e.stamp && c.isTrigger == e.trigger && c.center == e.center &&
            size == e.size && radius == e.radius && height == e.height)
            return;
        if (e.inWorld && c.isTrigger != e.trigger) leaveWorld(e); // its filter group changes
        e.stamp = stamp;
        e.trigger = c.isTrigger;
        e.center = c.center;
        e.size = size;
        e.radius = radius;
        e.height = height;
        e.body = c.attachedRigidbody();

        Vec3 scale = t.lossyScale();
        e.pos = t.transformPoint(c.center);
        e.rot = t.rotation();
        switch (c.shape()) {
        case Collider::Shape::Box:
            e.half = glm::abs(size * scale) * 0.5f;
            break;
        case Collider::Shape::Sphere:
            e.half = Vec3(radius * maxAbs(scale), 0, 0);
            break;
        case Collider::Shape::Capsule: {
            float r = radius * std::max(std::abs(scale.x), std::abs(scale.z));
            float h = height * std::abs(scale.y);
            e.half = Vec3(r, std::max(0.0f, h * 0.5f - r), 0);
            break;
        }
        }
        if (!finite(e.pos) || !finite(e.half) || !std::isfinite(e.rot.w)) {
            // Nowhere to put it: out of the world until it is somewhere again.
            leaveWorld(e);
            e.stamp = ~0ull;
            return;
        }
        switch (c.shape()) {
        case Collider::Shape::Box:
            static_cast<BoxShape*>(e.shape.get())->resize(bt(e.half));
            break;
        case Collider::Shape::Sphere:
            static_cast<btSphereShape*>(e.shape.get())->setUnscaledRadius(e.half.x);
            break;
        case Collider::Shape::Capsule:
            static_cast<CapsuleShape*>(e.shape.get())->resize(e.half.x, e.half.y);
            break;
        }
        e.obj.setWorldTransform(btTransform(btQuaternion(e.rot.x, e.rot.y, e.rot.z, e.rot.w), bt(e.pos)));
        if (e.inWorld) {
            btVector3 lo, hi;
            e.shape->getAabb(e.obj.getWorldTransform(), lo, hi);
            btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
            broadphase.setAabb(e.obj.getBroadphaseHandle(), lo - pad, hi + pad, &dispatcher);
        } else {
            bool trig = e.trigger;
            world.addCollisionObject(&e.obj, trig ? kTriggerGroup : kSolidGroup,
                                     trig ? (kSolidGroup | kTriggerGroup) : kTriggerGroup);
            e.inWorld = true;
        }
        wake(e);
    }

    void syncAll() {
        for (auto& e : entries)
            refresh(*e);
        seenStamp = Transform::latestStamp();
        liveDirty = false;
    }

    // Before a query: only when something may have moved or switched since the last look.
    void syncIfChanged() {
        if (liveDirty || Transform::latestStamp() != seenStamp) syncAll();
    }

    void step(std::vector<ContactEvent>& events);
    std::optional<RayHit> raycast(const Ray& ray, unsigned mask, bool hitTriggers);
};

void PhysicsWorld::Impl::step(std::vector<ContactEvent>& events) {
    syncAll();
    // A pair with a side that changed is tested afresh: old manifold points could still
    // claim an overlap that no longer exists.
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getBody0()->isActive() || m->getBody1()->isActive()) m->clearManifold();
    }
    world.computeOverlappingPairs();
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(),
                                         &dispatcher);
    for (Entry* e : awakeList) {
        e->awake = false;
        e->obj.forceActivationState(ISLAND_SLEEPING);
    }
    awakeList.clear();

    std::vector<Pair> now;
    n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() <= 0;
        if (!touching) continue;
        Entry* a = entryOf(m->getBody0());
        Entry* b = entryOf(m->getBody1());
        if (&a->c->gameObject() == &b->c->gameObject() || (a->body && a->body == b->body)) continue;
        if (a->seq > b->seq) std::swap(a, b);
        now.push_back({a, b});
    }
    std::sort(now.begin(), now.end(), before);
    now.erase(std::unique(now.begin(), now.end()), now.end());

    auto hold = [](Entry* e) { return e->c->gameObject().shared_from_this(); };
    auto event = [&](ContactEvent::Type type, const Pair& p) {
        // Nobody is left to tell when both sides are gone (a scene unload).
        if (p.a->c->gameObject().isDestroyed() && p.b->c->gameObject().isDestroyed()) return;
        events.push_back({type, hold(p.a), hold(p.b), p.a->c, p.b->c});
    };
    for (const Pair& p : contacts)
        if (!std::binary_search(now.begin(), now.end(), p, before)) event(ContactEvent::Exit, p);
    for (const Pair& p : now)
        event(std::binary_search(contacts.begin(), contacts.end(), p, before) ? ContactEvent::Stay
                                                                              : ContactEvent::Enter,
              p);

    for (const Pair& p : contacts)
        p.a->contacts = p.b->contacts = 0;
    for (const Pair& p : now) {
        ++p.a->contacts;
        ++p.b->contacts;
    }
    contacts = std::move(now);
    retired.clear();
}

namespace {

// Where a ray first enters a shape, or nothing; an origin inside gives nothing.
struct Hit {
    float t;
    Vec3 normal;
};

std::optional<Hit> rayBox(const Vec3& o, const Vec3& d, const Vec3& pos, const Quat& rot, const Vec3& half) {
    Quat inv = glm::conjugate(rot);
    Vec3 lo = inv * (o - pos), ld = inv * d;
    if (glm::all(glm::lessThanEqual(glm::abs(lo), half))) return std::nullopt;
    float t0 = 0, t1 = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(ld[a]) < 1e-12f) {
            if (std::abs(lo[a]) > half[a]) return std::nullopt;
            continue;
        }
        float ta = (-half[a] - lo[a]) / ld[a], tb = (half[a] - lo[a]) / ld[a];
        float s = -1;
        if (ta > tb) {
            std::swap(ta, tb);
            s = 1;
        }
        if (ta > t0) {
            t0 = ta;
            axis = a;
            sign = s;
        }
        t1 = std::min(t1, tb);
        if (t0 > t1) return std::nullopt;
    }
    if (axis < 0) return std::nullopt;
    Vec3 n(0);
    n[axis] = sign;
    return Hit{t0, rot * n};
}

std::optional<float> raySphereEntry(const Vec3& o, const Vec3& d, const Vec3& c, float r) {
    Vec3 oc = o - c;
    float b = glm::dot(oc, d);
    if (b > 0 && glm::dot(oc, oc) > r * r) return std::nullopt;
    // From the closest approach, not from b * b - c: no cancellation of large terms.
    Vec3 q = oc - d * b;
    float h2 = r * r - glm::dot(q, q);
    if (h2 < 0) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(h2));
}

Vec3 closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float s = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * s;
}

// A capsule (a sphere when pa == pb) around the segment pa-pb. `start` is the point on the
// ray from which the distance is measured; `origin` decides whether the ray starts inside.
std::optional<Hit> rayCapsule(const Vec3& origin, const Vec3& d, const Vec3& start, const Vec3& pa,
                              const Vec3& pb, float r) {
    Vec3 near = closestOnSegment(origin, pa, pb);
    if (glm::dot(origin - near, origin - near) <= r * r) return std::nullopt;
    const Vec3& o = start;
    float best = std::numeric_limits<float>::infinity();
    // The side wall, between the two caps.
    Vec3 ba = pb - pa, oa = o - pa;
    float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
    float a = baba - bard * bard;
    if (baba > 0 && a > 1e-9f * baba) {
        float b = baba * glm::dot(d, oa) - baoa * bard;
        float c = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        float h = b * b - a * c;
        if (h >= 0) {
            float t = (-b - std::sqrt(h)) / a;
            float y = baoa + t * bard;
            if (t >= 0 && y > 0 && y < baba) best = t;
        }
    }
    for (const Vec3& cap : {pa, pb})
        if (auto t = raySphereEntry(o, d, cap, r)) best = std::min(best, *t);
    if (!std::isfinite(best)) return std::nullopt;
    Vec3 p = o + d * best;
    Vec3 n = p - closestOnSegment(p, pa, pb);
    float len = glm::length(n);
    return Hit{best, len > 0 ? n / len : -d};
}

// Entry and exit distances of a ray through a bounding box (tmin > tmax: a miss).
inline void slab(const btVector3& lo, const btVector3& hi, const Vec3& o, const Vec3& inv, float& tmin,
                 float& tmax) {
    tmin = 0;
    tmax = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        if (std::isinf(inv[a])) {
            if (o[a] < lo[a] || o[a] > hi[a]) {
                tmin = 1;
                tmax = 0;
                return;
            }
            continue;
        }
        float ta = (lo[a] - o[a]) * inv[a], tb = (hi[a] - o[a]) * inv[a];
        if (ta > tb) std::swap(ta, tb);
        tmin = std::max(tmin, ta);
        tmax = std::min(tmax, tb);
    }
}

} // namespace

std::optional<RayHit> PhysicsWorld::Impl::raycast(const Ray& ray, unsigned mask, bool hitTriggers) {
    float len = glm::length(ray.direction);
    if (!(len > 0) || !finite(ray.origin) || !std::isfinite(len)) return std::nullopt;
    syncIfChanged();
    Vec3 o = ray.origin, d = ray.direction / len;
    Vec3 inv;
    for (int a = 0; a < 3; ++a)
        inv[a] = std::abs(d[a]) < 1e-12f ? std::numeric_limits<float>::infinity() : 1.0f / d[a];

    float best = std::numeric_limits<float>::infinity();
    Entry* bestEntry = nullptr;
    Vec3 bestNormal(0);
    // Nearest boxes first, and nothing beyond the best hit so far: a long ray through a
    // crowded world looks at few colliders.
    std::vector<std::pair<float, const btDbvtNode*>> stack;
    stack.reserve(64);
    for (const btDbvt& set : broadphase.m_sets) {
        if (!set.m_root) continue;
        float tmin, tmax;
        slab(set.m_root->volume.Mins(), set.m_root->volume.Maxs(), o, inv, tmin, tmax);
        if (tmin <= tmax) stack.push_back({tmin, set.m_root});
    }
    while (!stack.empty()) {
        auto [tn, node] = stack.back();
        stack.pop_back();
        if (tn > best) continue;
        if (node->isleaf()) {
            auto* proxy = static_cast<const btDbvtProxy*>(node->data);
            Entry* e = entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            const Collider& c = *e->c;
            if (!(mask & (1u << (c.gameObject().layer & 31)))) continue;
            if (c.isTrigger && !hitTriggers) continue;
            std::optional<Hit> h;
            switch (c.shape()) {
            case Collider::Shape::Box:
                h = rayBox(o, d, e->pos, e->rot, e->half);
                break;
            case Collider::Shape::Sphere:
            case Collider::Shape::Capsule: {
                Vec3 axis = e->rot * Vec3(0, e->half.y, 0);
                // Solved from a start just short of the shape: the quadratics lose their
                // digits when the ray starts far away.
                float shift = std::max(0.0f, glm::dot(e->pos - o, d) - (e->half.x + e->half.y) - 1.0f);
                if (auto local = rayCapsule(o, d, o + d * shift, e->pos - axis, e->pos + axis, e->half.x))
                    h = Hit{local->t + shift, local->normal};
                break;
            }
            }
            // Equal distances go to the collider added first, whatever the tree's shape.
            if (h && (h->t < best || (h->t == best && e->seq < bestEntry->seq))) {
                best = h->t;
                bestEntry = e;
                bestNormal = h->normal;
            }
            continue;
        }
        std::pair<float, const btDbvtNode*> kids[2];
        int k = 0;
        for (const btDbvtNode* child : node->childs) {
            float tmin, tmax;
            slab(child->volume.Mins(), child->volume.Maxs(), o, inv, tmin, tmax);
            if (tmin <= tmax && tmin <= best) kids[k++] = {tmin, child};
        }
        if (k == 2 && kids[0].first < kids[1].first) std::swap(kids[0], kids[1]);
        for (int i = 0; i < k; ++i)
            stack.push_back(kids[i]); // the nearer one last, so it is taken first
    }
    if (!bestEntry) return std::nullopt;
    RayHit hit;
    hit.collider = bestEntry->c;
    const Rigidbody* rb = bestEntry->c->attachedRigidbody();
    hit.object = rb ? &rb->gameObject() : &bestEntry->c->gameObject();
    hit.distance = best;
    hit.point = o + d * best;
    hit.normal = bestNormal;
    return hit;
}

PhysicsWorld::PhysicsWorld(bool hitTriggers) : impl_(std::make_unique<Impl>()), hitTriggers_(hitTriggers) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider* c) {
    auto e = std::make_unique<Impl::Entry>();
    e->c = c;
    e->seq = impl_->nextSeq++;
    switch (c->shape()) {
    case Collider::Shape::Box:
        e->shape = std::make_unique<BoxShape>();
        break;
    case Collider::Shape::Sphere:
        e->shape = std::make_unique<btSphereShape>(0.5f);
        break;
    case Collider::Shape::Capsule:
        e->shape = std::make_unique<CapsuleShape>();
        break;
    }
    e->obj.setCollisionShape(e->shape.get());
    e->obj.setUserPointer(e.get());
    e->obj.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    c->proxy = static_cast<int>(impl_->entries.size());
    impl_->entries.push_back(std::move(e));
    impl_->refresh(*impl_->entries.back());
}

void PhysicsWorld::remove(Collider* c) {
    auto& entries = impl_->entries;
    int i = c->proxy;
    if (i < 0 || i >= static_cast<int>(entries.size()) || entries[i]->c != c) return;
    std::unique_ptr<Impl::Entry> e = std::move(entries[i]);
    if (i + 1 < static_cast<int>(entries.size())) {
        entries[i] = std::move(entries.back());
        entries[i]->c->proxy = i;
    }
    entries.pop_back();
    c->proxy = -1;
    impl_->leaveWorld(*e);
    if (e->awake) {
        auto& list = impl_->awakeList;
        list.erase(std::find(list.begin(), list.end(), e.get()));
    }
    if (e->contacts > 0) impl_->retired.emplace_back(std::move(e), c->gameObject().shared_from_this());
}

void PhysicsWorld::liveChanged() {
    impl_->liveDirty = true;
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->entries.size();
}

void PhysicsWorld::updateContacts(std::vector<ContactEvent>& events) {
    impl_->step(events);
}

std::optional<RayHit> PhysicsWorld::raycast(const Ray& ray, unsigned mask) const {
    return impl_->raycast(ray, mask, hitTriggers_);
}

} // namespace wf
