// The physics world on Bullet's collision world: dynamic AABB tree broadphases, exact
// overlap from the narrow phase's contact manifolds, and ray casts walking the same trees.
//
// Only pairs with a trigger on one side can be contacts: filter groups keep solid-solid
// pairs out of the pair cache, and triggers and solids live in two trees so that a moving
// solid only looks among the triggers. The work of a step follows what changed: the world
// hears of every transform change, re-bounds only the colliders that moved or were switched,
// and tests again only their pairs; every other pair keeps its last answer. Contacts are the
// sorted set of touching pairs, diffed step to step.
#include "engine/physics/physics.h"

#include "engine/physics/pointer_map.h"
#include "engine/physics/ray_shapes.h"
#include "engine/physics/split_broadphase.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

namespace wf {

using namespace detail;

namespace {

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

struct PhysicsWorld::Impl : btOverlappingPairCallback, Transform::Observer {
    // What a step reads most comes first; the Bullet object and its shape live inside.
    struct Entry {
        Collider* c = nullptr;
        const Transform* t = nullptr;
        const GameObject* owner = nullptr;
        std::uint64_t seq = 0;
        bool inWorld = false, awake = false, pending = false, removed = false, trigger = false;
        bool treeMoved = false;             // its padded tree box changed since the last step
        bool leaving = false;               // out of the world, still in Bullet's until the next look
        bool switched = false;              // switched on or off (or new) since the last look
        Entry* nextSame = nullptr;          // another collider on the same object
        std::vector<Entry*> near;           // its broadphase pairs
        std::vector<Entry*> touching;       // those of them in contact
        btDbvtProxy* proxy = nullptr;       // while in the world
        btVector3 lo{0, 0, 0}, hi{0, 0, 0}; // its bounds, padded by the contact margin
        const Rigidbody* body = nullptr;
        std::uintptr_t chain = ~std::uintptr_t(0); // the ancestors `body` was looked for among
        // World pose and extents: box half sizes, or the radius and the half length of
        // the capsule's core segment (x, y).
        Vec3 pos{0};
        Quat rot{1, 0, 0, 0};
        Vec3 half{0};
        float bound = 0; // the radius of a sphere around the shape
        btCollisionObject obj;
        std::variant<BoxShape, btSphereShape, CapsuleShape> shapes{std::in_place_index<0>};
        btConvexInternalShape* shape = nullptr;
    };
    // Ordered by the two colliders' ages, kept here so that sorting reads no entry.
    struct Pair {
        std::uint64_t sa, sb; // sa < sb
        Entry* a;
        Entry* b;
        bool operator==(const Pair& o) const { return sa == o.sa && sb == o.sb; }
        bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    };
    static Pair ordered(Entry* x, Entry* y) {
        return x->seq < y->seq ? Pair{x->seq, y->seq, x, y} : Pair{y->seq, x->seq, y, x};
    }
    struct Change {
        Pair pair;
        bool touching;
    };

    // Entries outlive the Bullet world, whose destructor still reads its objects.
    std::vector<std::unique_ptr<Entry>> entries;
    // Removed colliders and their objects, kept until the end of the next step: lists may
    // still name them, and their exit reports carry them on to delivery.
    std::vector<std::pair<std::unique_ptr<Entry>, std::shared_ptr<GameObject>>> retired;
    PointerMap<Transform, Entry*> byTransform; // first of each object's colliders
    std::vector<Entry*> pending;               // added, moved or switched since the last look
    std::vector<Entry*> leaving;               // to take out of Bullet's world
    std::vector<Entry*> awakeList;             // re-bounded since the last step
    std::vector<Change> changes;               // changed answers since the last step, in order
    std::vector<Pair> contacts;                // sorted
    std::uint64_t nextSeq = 0;
    std::vector<const Transform*> walk;
    std::vector<std::pair<float, const btDbvtNode*>> rayStack;
    std::vector<std::pair<Entry*, Entry*>> work, stale;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
    SplitBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    Impl() {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(this);
        // Boxes with boxes and spheres with spheres have closed-form tests; spheres with boxes
        // get theirs too instead of GJK (Bullet's default); capsules go through GJK.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        Transform::addObserver(this);
        // Bullet keeps this one setting per program; every world here wants the same.
        gDbvtMargin = kTreePadding;
    }
    ~Impl() override {
        Transform::removeObserver(this);
        // Nothing to track any more; and all pairs go in one pass, not one pass per object
        // in the world's destructor.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
        struct All : btOverlapCallback {
            bool processOverlap(btBroadphasePair&) override { return true; }
        } all;
        broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&all, &dispatcher);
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
        drop(a->near, b);
        drop(b->near, a);
        answer(*a, *b, false);
        return nullptr;
    }
    static bool drop(std::vector<Entry*>& v, Entry* x) {
        auto it = std::find(v.begin(), v.end(), x);
        if (it == v.end()) return false;
        *it = v.back();
        v.pop_back();
        return true;
    }
    // A pair's new answer; only a change of answer is remembered for the step's diff.
    void answer(Entry& a, Entry& b, bool touch) {
        bool was = std::find(a.touching.begin(), a.touching.end(), &b) != a.touching.end();
        if (touch == was) return;
        if (touch) {
            a.touching.push_back(&b);
            b.touching.push_back(&a);
        } else {
            drop(a.touching, &b);
            drop(b.touching, &a);
        }
        changes.push_back({ordered(&a, &b), touch});
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

    void wake(Entry& e) {
        if (e.awake) return;
        e.awake = true;
        awakeList.push_back(&e);
    }

    void markPending(Entry& e, bool switched = false) {
        if (switched) e.switched = true;
        if (e.pending || e.removed) return;
        e.pending = true;
        pending.push_back(&e);
    }

    // Out of the world at the end of this look (or the next): Bullet drops an object's
    // pairs by scanning all pairs, so many leaving at once (a scene unloading) go together.
    void leaveWorld(Entry& e) {
        if (!e.inWorld) return;
        e.inWorld = false;
        e.leaving = true;
        leaving.push_back(&e);
    }
    void removeNow(Entry& e) {
        world.removeCollisionObject(&e.obj);
        e.leaving = false;
        e.proxy = nullptr;
    }
    void flushLeaving() {
        if (leaving.empty()) return;
        if (leaving.size() > 8) {
            struct Leaving : btOverlapCallback {
                bool processOverlap(btBroadphasePair& p) override {
                    return entryOf(p.m_pProxy0)->leaving || entryOf(p.m_pProxy1)->leaving;
                }
            } drop;
            broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop, &dispatcher);
        }
        for (Entry* e : leaving)
            if (e->leaving) removeNow(*e);
        leaving.clear();
    }

    // A transform changed: every collider on it or below it has moved.
    void transformChanged(const Transform& t) override {
        if (byTransform.empty()) return;
        if (t.children().empty()) {
            for (Entry* e = byTransform.find(&t); e; e = e->nextSame)
                markPending(*e);
            return;
        }
        walk.assign(1, &t);
        while (!walk.empty()) {
            const Transform* n = walk.back();
            walk.pop_back();
            for (Entry* e = byTransform.find(n); e; e = e->nextSame)
                markPending(*e);
            walk.insert(walk.end(), n->children().begin(), n->children().end());
        }
    }

    // Brings one entry in line with its collider: in the world exactly while live, with
    // its current pose and size.
    void refresh(Entry& e) {
        Collider& c = *e.c;
        // Only a switch can change whether a collider in the world is live.
        bool check = e.switched || !e.inWorld;
        e.switched = false;
        if (check && !c.live()) {
            leaveWorld(e);
            return;
        }
        const Transform& t = *e.t;
        if (e.inWorld && c.isTrigger != e.trigger) { // its filter group changes
            e.inWorld = false;
            removeNow(e);
        }
        e.trigger = c.isTrigger;
        // Looking for the rigid body costs a type test per component and ancestor: only
        // when the ancestors are others than last time.
        std::uintptr_t chain = 0;
        for (const Transform* p = t.parent(); p; p = p->parent())
            chain = chain * 31 + reinterpret_cast<std::uintptr_t>(p);
        if (chain != e.chain) {
            e.chain = chain;
            e.body = c.attachedRigidbody();
        }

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
        e.bound = c.shape() == Collider::Shape::Box ? glm::length(e.half) : e.half.x + e.half.y;
        if (!finite(e.pos) || !finite(e.half) || !std::isfinite(e.rot.w)) {
            // Nowhere to put it: out of the world until it moves somewhere again.
            leaveWorld(e);
            return;
        }
        switch (c.shape()) {
        case Collider::Shape::Box:
            std::get<BoxShape>(e.shapes).resize(bt(e.half));
            break;
        case Collider::Shape::Sphere:
            std::get<btSphereShape>(e.shapes).setUnscaledRadius(e.half.x);
            break;
        case Collider::Shape::Capsule:
            std::get<CapsuleShape>(e.shapes).resize(e.half.x, e.half.y);
            break;
        }
        e.obj.setWorldTransform(btTransform(btQuaternion(e.rot.x, e.rot.y, e.rot.z, e.rot.w), bt(e.pos)));
        if (!e.inWorld) {
            if (e.leaving) removeNow(e);
            bool trig = e.trigger;
            world.addCollisionObject(&e.obj, trig ? kTriggerGroup : kSolidGroup,
                                     trig ? (kSolidGroup | kTriggerGroup) : kTriggerGroup);
            e.inWorld = true;
            e.treeMoved = true;
        }
        btVector3 lo, hi;
        e.shape->getAabb(e.obj.getWorldTransform(), lo, hi);
        btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        lo -= pad;
        hi += pad;
        e.lo = lo;
        e.hi = hi;
        e.proxy = static_cast<btDbvtProxy*>(e.obj.getBroadphaseHandle());
        if (broadphase.move(e.proxy, lo, hi, &dispatcher)) e.treeMoved = true;
        wake(e);
    }

    // The colliders that were added, moved or switched since the last look.
    void sync() {
        std::size_t joined = 0;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            Entry* e = pending[i];
            if (e->removed) continue;
            e->pending = false;
            bool was = e->inWorld;
            refresh(*e);
            joined += !was && e->inWorld;
        }
        pending.clear();
        flushLeaving();
        // Trees grown one insertion at a time are deep; after a scene's worth of colliders
        // joined, rebuild them top-down (ray casts walk them).
        if (joined >= 256 && joined * 2 >= entries.size())
            for (bool trigger : {false, true})
                broadphase.tree(trigger).m_sets[0].optimizeTopDown();
    }

    // The exact answer for one broadphase pair, from fresh manifold points.
    bool touching(Entry& a, Entry& b) {
        if (!TestAabbAgainstAabb2(a.lo, a.hi, b.lo, b.hi)) return false;
        // Turned boxes have loose bounds: their spheres rule out many pairs more cheaply.
        float reach = a.bound + b.bound + 2 * gContactBreakingThreshold;
        if (glm::dot(a.pos - b.pos, a.pos - b.pos) > reach * reach) return false;
        btBroadphasePair* pair = broadphase.getOverlappingPairCache()->findPair(a.proxy, b.proxy);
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
    for (bool trigger : {false, true})
        broadphase.tree(trigger).m_sets[0].optimizeIncremental(1);

    // Every pair with a re-bounded side, once.
    work.clear();
    stale.clear();
    for (Entry* e : awakeList) {
        if (e->removed || !e->inWorld) continue;
        for (Entry* f : e->near)
            if (!f->awake || e->seq < f->seq) work.emplace_back(e, f);
    }
    for (const auto& p : work) {
        Entry& a = *p.first;
        Entry& b = *p.second;
        // Only a changed tree box can part a pair's tree boxes.
        if (a.treeMoved || b.treeMoved) {
            if (!Intersect(a.proxy->leaf->volume, b.proxy->leaf->volume)) {
                stale.push_back(p); // dropping it reports the pair as apart
                continue;
            }
        }
        bool apartByRule = a.owner == b.owner || (a.body && a.body == b.body);
        answer(a, b, !apartByRule && touching(a, b));
    }
    for (const auto& [a, b] : stale)
        broadphase.getOverlappingPairCache()->removeOverlappingPair(a->proxy, b->proxy, &dispatcher);
    for (Entry* e : awakeList)
        e->awake = e->treeMoved = false;
    awakeList.clear();

    // The new contact set: the last answer of each changed pair over the old set.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& x, const Change& y) { return x.pair < y.pair; });
    std::vector<Pair> now;
    now.reserve(contacts.size() + changes.size());
    auto old = contacts.begin();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (i + 1 < changes.size() && changes[i + 1].pair == changes[i].pair) continue;
        const Change& c = changes[i];
        for (; old != contacts.end() && *old < c.pair; ++old)
            now.push_back(*old);
        if (old != contacts.end() && *old == c.pair) ++old;
        if (c.touching) now.push_back(c.pair);
    }
    now.insert(now.end(), old, contacts.end());
    changes.clear();

    // Nothing is destroyed while a step's reports are delivered, except what was destroyed
    // before it: only those sides need holding.
    auto hold = [](Entry* e) {
        return e->removed ? e->c->gameObject().shared_from_this() : std::shared_ptr<GameObject>();
    };
    auto event = [&](ContactEvent::Type type, const Pair& p) {
        // Nobody is left to tell when both sides are gone (a scene unload).
        if (p.a->removed && p.b->removed) return;
        events.push_back({type, hold(p.a), hold(p.b), p.a->c, p.b->c});
    };
    // Both lists are sorted: walk them side by side, exits first.
    auto it = now.begin();
    for (const Pair& p : contacts) {
        while (it != now.end() && *it < p)
            ++it;
        if (it == now.end() || !(*it == p)) event(ContactEvent::Exit, p);
    }
    auto was = contacts.begin();
    for (const Pair& p : now) {
        while (was != contacts.end() && *was < p)
            ++was;
        event(was != contacts.end() && *was == p ? ContactEvent::Stay : ContactEvent::Enter, p);
    }

    contacts = std::move(now);
    retired.clear();
}

std::optional<RayHit> PhysicsWorld::Impl::raycast(const Ray& ray, unsigned mask, bool hitTriggers) {
    float len = glm::length(ray.direction);
    if (!(len > 0) || !finite(ray.origin) || !std::isfinite(len)) return std::nullopt;
    sync();
    Vec3 o = ray.origin, d = ray.direction / len;
    RayLanes lanes(o, d);

    float best = std::numeric_limits<float>::infinity();
    Entry* bestEntry = nullptr;
    Vec3 bestNormal(0);
    // Nearest boxes first, and nothing beyond the best hit so far: a long ray through a
    // crowded world looks at few colliders.
    auto& stack = rayStack;
    stack.clear();
    for (bool trigger : {false, true}) {
        if (trigger && !hitTriggers) continue;
        for (const btDbvt& set : broadphase.tree(trigger).m_sets) {
            if (!set.m_root) continue;
            float tmin, tmax;
            slab(set.m_root->volume, lanes, tmin, tmax);
            if (tmin <= tmax) stack.push_back({tmin, set.m_root});
        }
    }
    while (!stack.empty()) {
        auto [tn, node] = stack.back();
        stack.pop_back();
        if (tn > best) continue;
        if (node->isleaf()) {
            auto* proxy = static_cast<const btDbvtProxy*>(node->data);
            Entry* e = entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            float tlo, thi;
            slab(e->lo.m_floats, e->hi.m_floats, lanes, tlo, thi);
            if (tlo > thi || tlo > best) continue;
            const Collider& c = *e->c;
            if (!(mask & (1u << (e->owner->layer & 31)))) continue;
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
            slab(child->volume, lanes, tmin, tmax);
            if (tmin <= tmax && tmin <= best) kids[k++] = {tmin, child};
        }
        if (k == 2 && kids[0].first < kids[1].first) std::swap(kids[0], kids[1]);
        for (int i = 0; i < k; ++i)
            stack.push_back(kids[i]); // the nearer one last, so it is taken first
    }
    if (!bestEntry) return std::nullopt;
    RayHit hit;
    hit.collider = bestEntry->c;
    const Rigidbody* rb = bestEntry->body;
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
    e->owner = &c->gameObject();
    e->seq = impl_->nextSeq++;
    switch (c->shape()) {
    case Collider::Shape::Box:
        e->shape = &std::get<BoxShape>(e->shapes);
        break;
    case Collider::Shape::Sphere:
        e->shape = &e->shapes.emplace<btSphereShape>(0.5f);
        break;
    case Collider::Shape::Capsule:
        e->shape = &e->shapes.emplace<CapsuleShape>();
        break;
    }
    e->obj.setCollisionShape(e->shape);
    e->obj.setUserPointer(e.get());
    e->obj.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    Impl::Entry*& first = impl_->byTransform[e->t];
    e->nextSame = first;
    first = e.get();
    c->proxy = static_cast<int>(impl_->entries.size());
    impl_->entries.push_back(std::move(e));
    impl_->markPending(*impl_->entries.back(), true);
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
    Impl::Entry*& first = impl_->byTransform[e->t];
    for (Impl::Entry** link = &first; *link; link = &(*link)->nextSame)
        if (*link == e.get()) {
            *link = e->nextSame;
            break;
        }
    if (!first) impl_->byTransform.erase(e->t);
    e->removed = true;
    impl_->retired.emplace_back(std::move(e), c->gameObject().shared_from_this());
}

void PhysicsWorld::liveChanged(Collider* c) {
    auto& entries = impl_->entries;
    int i = c->proxy;
    if (i >= 0 && i < static_cast<int>(entries.size()) && entries[i]->c == c)
        impl_->markPending(*entries[i], true);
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
