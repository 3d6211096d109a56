// The physics world on Bullet's collision world: a dynamic AABB tree broadphase, exact
// narrow-phase overlap from the contact manifolds, and ray casts walking the same tree.
//
// Only pairs with a trigger on one side can be contacts, so filter groups keep solid-solid
// pairs out of the broadphase. The work of a step follows what changed: only colliders
// whose transform (or an ancestor's) or state changed are re-bounded, and only the
// broadphase pairs of those are tested again; every other pair keeps its last answer.
// Contacts are the sorted set of exact pairs, diffed step to step.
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
#include <cstdio>
#include <cstdlib>

namespace wf {

namespace {

constexpr int kSolidGroup = 1;
constexpr int kTriggerGroup = 2;
// Tree boxes are padded beyond a step's move, so that most moves leave the tree alone.
constexpr float kTreePadding = 0.5f;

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

struct PhysicsWorld::Impl : btOverlappingPairCallback {
    struct Entry {
        Collider* c = nullptr;
        const Transform* t = nullptr;
        std::uint64_t seq = 0;
        btCollisionObject obj;
        std::unique_ptr<btConvexInternalShape> shape;
        bool inWorld = false, awake = false, pending = false, removed = false, trigger = false;
        int liveIndex = -1; // in `live`
        // World pose and extents: box half sizes, or the radius and the half length of
        // the capsule's core segment (x, y).
        Vec3 pos{0};
        Quat rot{1, 0, 0, 0};
        Vec3 half{0};
        const Rigidbody* body = nullptr;
        std::vector<Entry*> near; // its broadphase pairs
        int contacts = 0;
    };
    // What the per-step look at every live collider reads, packed together.
    struct Watch {
        const Transform* t;
        unsigned long long stamp;
        Entry* e;
    };
    struct Pair {
        Entry* a; // the one added first
        Entry* b;
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    static bool before(const Pair& x, const Pair& y) {
        return x.a->seq != y.a->seq ? x.a->seq < y.a->seq : x.b->seq < y.b->seq;
    }
    static Pair ordered(Entry* x, Entry* y) { return x->seq < y->seq ? Pair{x, y} : Pair{y, x}; }
    struct Change {
        Pair pair;
        bool touching;
    };

    // Entries outlive the Bullet world, whose destructor still reads its objects.
    std::vector<std::unique_ptr<Entry>> entries;
    // Removed colliders, kept until the end of the next step: lists may still name them,
    // and those in a contact carry their object to the exit reports.
    std::vector<std::pair<std::unique_ptr<Entry>, std::shared_ptr<GameObject>>> retired;
    std::vector<Watch> live;       // enabled colliders of active objects
    std::vector<Entry*> pending;   // added or switched since the last look
    std::vector<Entry*> awakeList; // re-bounded since the last step
    std::vector<Change> changes;   // pair answers since the last step, in order
    std::vector<Pair> contacts;    // sorted
    std::uint64_t nextSeq = 0;
    unsigned long long seenStamp = ~0ull;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    Impl() {
        // Pairs are found as bounds change (setAabb tests the moved leaf against the tree at
        // once), so the broadphase's own per-step pass is never run: it would shuttle every
        // moved collider between its two trees.
        broadphase.m_deferedcollide = false;
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(this);
        // Bullet keeps this one setting per program; every world here wants the same.
        gDbvtMargin = kTreePadding;
    }
    ~Impl() override {
        // The world's destructor removes the pairs that remain; nothing to track then.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
    }

    static Entry* entryOf(const btCollisionObject* o) { return static_cast<Entry*>(o->getUserPointer()); }
    static Entry* entryOf(const btBroadphaseProxy* p) {
        return entryOf(static_cast<const btCollisionObject*>(p->m_clientObject));
    }

    // The pair cache reports each pair it gains or loses: kept as neighbour lists, so a step
    // finds the pairs of the colliders that moved without looking at the others.
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
        Entry* a = entryOf(p0);
        Entry* b = entryOf(p1);
        a->near.push_back(b);
        b->near.push_back(a);
        return nullptr;
    }
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) override {
        Entry* a = entryOf(p0);
        Entry* b = entryOf(p1);
        auto drop = [](std::vector<Entry*>& v, Entry* x) {
            auto it = std::find(v.begin(), v.end(), x);
            if (it == v.end()) return;
            *it = v.back();
            v.pop_back();
        };
        drop(a->near, b);
        drop(b->near, a);
        changes.push_back({ordered(a, b), false});
        return nullptr;
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

    void wake(Entry& e) {
        if (e.awake) return;
        e.awake = true;
        awakeList.push_back(&e);
    }

    void markPending(Entry& e) {
        if (e.pending || e.removed) return;
        e.pending = true;
        pending.push_back(&e);
    }

    void leaveWorld(Entry& e) {
        if (!e.inWorld) return;
        world.removeCollisionObject(&e.obj);
        e.inWorld = false;
    }

    void setLive(Entry& e, bool on) {
        if (on == (e.liveIndex >= 0)) return;
        if (on) {
            e.liveIndex = static_cast<int>(live.size());
            live.push_back({e.t, ~0ull, &e});
            return;
        }
        Watch& w = live[e.liveIndex];
        w = live.back();
        w.e->liveIndex = e.liveIndex;
        live.pop_back();
        e.liveIndex = -1;
    }

    // Brings one entry in line with its collider: in the world exactly while live, with
    // its current pose and size.
    void refresh(Entry& e) {
        Collider& c = *e.c;
        bool on = c.live();
        setLive(e, on);
        if (!on) {
            leaveWorld(e);
            return;
        }
        const Transform& t = *e.t;
        live[e.liveIndex].stamp = t.chainStamp();
        if (e.inWorld && c.isTrigger != e.trigger) leaveWorld(e); // its filter group changes
        e.trigger = c.isTrigger;
        e.body = c.attachedRigidbody();

        Vec3 scale = t.lossyScale();
        e.pos = c.center == Vec3(0) ? t.position() : t.transformPoint(c.center);
        e.rot = t.rotation();
        switch (c.shape()) {
        case Collider::Shape::Box:
            e.half = glm::abs(static_cast<const BoxCollider&>(c).size * scale) * 0.5f;
            break;
        case Collider::Shape::Sphere:
            e.half = Vec3(static_cast<const SphereCollider&>(c).radius * maxAbs(scale), 0, 0);
            break;
        case Collider::Shape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            float r = cap.radius * std::max(std::abs(scale.x), std::abs(scale.z));
            float h = cap.height * std::abs(scale.y);
            e.half = Vec3(r, std::max(0.0f, h * 0.5f - r), 0);
            break;
        }
        }
        if (!finite(e.pos) || !finite(e.half) || !std::isfinite(e.rot.w)) {
            // Nowhere to put it: out of the world until it moves somewhere again.
            leaveWorld(e);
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

    // Switched and new colliders, then every live one whose transform (or an ancestor's)
    // changed; nothing at all when no transform anywhere changed.
    void sync() {
        for (std::size_t i = 0; i < pending.size(); ++i) {
            Entry* e = pending[i];
            if (e->removed) continue;
            e->pending = false;
            refresh(*e);
        }
        pending.clear();
        unsigned long long latest = Transform::latestStamp();
        if (latest == seenStamp) return;
        seenStamp = latest;
        // Backwards: a refresh that takes an entry out moves the last one into its place.
        for (std::size_t i = live.size(); i-- > 0;)
            if (live[i].t->chainStamp() != live[i].stamp) refresh(*live[i].e);
    }

    // The exact answer for one broadphase pair, from fresh manifold points.
    bool touching(Entry& a, Entry& b) {
        btBroadphaseProxy* pa = a.obj.getBroadphaseHandle();
        btBroadphaseProxy* pb = b.obj.getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) return false;
        btBroadphasePair* pair = broadphase.getOverlappingPairCache()->findPair(pa, pb);
        if (!pair) return false;
        manifolds.resizeNoInitialize(0);
        if (pair->m_algorithm) pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            manifolds[i]->clearManifold();
        btCollisionDispatcher::defaultNearCallback(*pair, dispatcher, world.getDispatchInfo());
        manifolds.resizeNoInitialize(0);
        if (pair->m_algorithm) pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            for (int j = 0; j < manifolds[i]->getNumContacts(); ++j)
                if (manifolds[i]->getContactPoint(j).getDistance() <= 0) return true;
        return false;
    }
    btManifoldArray manifolds;

    void step(std::vector<ContactEvent>& events);
    std::optional<RayHit> raycast(const Ray& ray, unsigned mask, bool hitTriggers);
};

void PhysicsWorld::Impl::step(std::vector<ContactEvent>& events) {
    sync();
    broadphase.m_sets[0].optimizeIncremental(1);

    // Every pair with a re-bounded side, once.
    std::vector<Pair> work;
    for (Entry* e : awakeList) {
        if (e->removed || !e->inWorld) continue;
        for (Entry* f : e->near)
            if (!f->awake || e->seq < f->seq) work.push_back({e, f});
    }
    std::vector<Pair> stale;
    for (const Pair& p : work) {
        Entry& a = *p.a;
        Entry& b = *p.b;
        auto* pa = static_cast<btDbvtProxy*>(a.obj.getBroadphaseHandle());
        auto* pb = static_cast<btDbvtProxy*>(b.obj.getBroadphaseHandle());
        if (!Intersect(pa->leaf->volume, pb->leaf->volume)) {
            stale.push_back(p); // dropping it reports the pair as apart
            continue;
        }
        bool apartByRule = &a.c->gameObject() == &b.c->gameObject() || (a.body && a.body == b.body);
        changes.push_back({ordered(&a, &b), !apartByRule && touching(a, b)});
    }
    for (const Pair& p : stale)
        broadphase.getOverlappingPairCache()->removeOverlappingPair(
            p.a->obj.getBroadphaseHandle(), p.b->obj.getBroadphaseHandle(), &dispatcher);
    for (Entry* e : awakeList)
        e->awake = false;
    awakeList.clear();

    // The new contact set: the last answer of each changed pair over the old set.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& x, const Change& y) { return before(x.pair, y.pair); });
    std::vector<Pair> now;
    now.reserve(contacts.size() + changes.size());
    auto old = contacts.begin();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (i + 1 < changes.size() && changes[i + 1].pair == changes[i].pair) continue;
        const Change& c = changes[i];
        for (; old != contacts.end() && before(*old, c.pair); ++old)
            now.push_back(*old);
        if (old != contacts.end() && *old == c.pair) ++old;
        if (c.touching) now.push_back(c.pair);
    }
    now.insert(now.end(), old, contacts.end());
    changes.clear();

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
    if (getenv("WF_CHECK")) {
        std::size_t sum = 0;
        for (auto& e : entries) sum += e->near.size();
        static int k = 0;
        if (++k % 50 == 0) printf("near/2 %zu pairs %d contacts %zu\n", sum / 2, broadphase.getOverlappingPairCache()->getNumOverlappingPairs(), contacts.size());
    }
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
    sync();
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
    e->t = &c->transform();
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
    impl_->markPending(*impl_->entries.back());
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
    impl_->setLive(*e, false);
    e->removed = true;
    std::shared_ptr<GameObject> hold;
    if (e->contacts > 0) hold = c->gameObject().shared_from_this();
    impl_->retired.emplace_back(std::move(e), std::move(hold));
}

void PhysicsWorld::liveChanged(Collider* c) {
    auto& entries = impl_->entries;
    int i = c->proxy;
    if (i >= 0 && i < static_cast<int>(entries.size()) && entries[i]->c == c) impl_->markPending(*entries[i]);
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
