// The physics world on Bullet's collision world: dynamic AABB tree broadphases, exact
// overlap (the separating-axis test for two boxes, the narrow phase's contact manifolds for
// pairs with a sphere or a capsule), and ray casts walking the same trees.
//
// Only pairs with a trigger on one side can be contacts: filter groups keep solid-solid
// pairs out of the pair cache, and triggers and solids live in two trees so that a moving
// solid only looks among the triggers. The work of a step follows what changed: the world
// hears of every transform change, re-bounds only the colliders that moved or were switched,
// and tests again only their pairs; every other pair keeps its last answer. Contacts are the
// sorted set of touching pairs, diffed step to step.
//
// A step is mostly waiting for memory: each collider that moved touches its own records,
// its object and a few neighbours, all scattered. So each collider's hot data sits in a few
// cache lines of its entry (pose, bounds, a copy of its tree box, its first pairs), the
// Bullet object is brought up to date only when a pair reaches the narrow phase, a pair's
// narrow-phase algorithm is kept with the pair in the world's own lists (Bullet's pair
// records are never looked up), and the loops over scattered records ask for the next
// ones a few items ahead.
#include "engine/physics/box_overlap.h"
#include "engine/physics/collider_pose.h"
#include "engine/physics/physics.h"

#include "engine/physics/pointer_map.h"
#include "engine/physics/ray_shapes.h"
#include "engine/physics/split_broadphase.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <variant>

namespace wf {

using namespace detail;

namespace {

// Tree boxes are padded well beyond a step's move, so that most moves leave the tree alone:
// a tree update and its search for new pairs cost more than the few more pairs to test.
constexpr float kTreePadding = 1.0f;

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

// How many items ahead a loop over scattered records asks for the next ones.
constexpr std::size_t kAhead = 6;

void prefetch(const void* p) {
    __builtin_prefetch(p);
}
// Every cache line of [p, p + n).
void prefetchSpan(const void* p, std::size_t n) {
    auto a = reinterpret_cast<std::uintptr_t>(p);
    for (std::uintptr_t line = a & ~std::uintptr_t(63); line < a + n; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

} // namespace

struct PhysicsWorld::Impl : btOverlappingPairCallback, ObjectSpace::Observer {
    struct Entry;
    // A broadphase pair seen from one side, with the pair's last answer and its narrow
    // phase algorithm (both sides name the same one). The world keeps the algorithm here
    // rather than in Bullet's pair record, so that a test does not look the record up.
    struct Near {
        std::uintptr_t bits = 0; // the other entry (aligned), and in the lowest bit the answer
        btCollisionAlgorithm* algorithm = nullptr;
        Entry* other() const { return reinterpret_cast<Entry*>(bits & ~std::uintptr_t(1)); }
        bool touching() const { return bits & 1; }
        void setTouching(bool touch) { bits = (bits & ~std::uintptr_t(1)) | std::uintptr_t(touch); }
    };
    // Most colliders have a pair or two: those live inside the entry, sparing a step a
    // trip to the heap for every collider that moved.
    class NearList {
      public:
        NearList() = default;
        NearList(const NearList&) = delete;
        NearList& operator=(const NearList&) = delete;
        ~NearList() {
            if (data_ != local_) delete[] data_;
        }
        Near* begin() { return data_; }
        Near* end() { return data_ + size_; }
        void push_back(Entry* e) {
            if (size_ == cap_) {
                Near* grown = new Near[cap_ * 2];
                std::copy(data_, data_ + size_, grown);
                if (data_ != local_) delete[] data_;
                data_ = grown;
                cap_ *= 2;
            }
            data_[size_++] = {reinterpret_cast<std::uintptr_t>(e), nullptr};
        }
        Near* find(const Entry* e) {
            for (Near* n = begin(); n != end(); ++n)
                if (n->other() == e) return n;
            return nullptr;
        }
        /// Takes `e` out (the last one moves into its place) and gives what it held.
        Near drop(const Entry* e) {
            Near* n = find(e);
            if (!n) return {};
            Near was = *n;
            *n = data_[--size_];
            return was;
        }

      private:
        static constexpr std::uint32_t kLocal = 5;
        Near* data_ = local_;
        std::uint32_t size_ = 0, cap_ = kLocal;
        Near local_[kLocal];
    };

    // Laid out by use, a cache line each: what a pair test reads of both sides (and a look-up
    // after a move); the rest of the pose and its sources; the tree box and the start of the
    // pair list (the rest of it next). A move and its pair tests touch these and nothing of
    // Bullet's; the Bullet object and its shape (cold, behind) are brought up to date only
    // when a pair of it reaches the narrow phase.
    struct alignas(64) Entry {
        float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0}; // its bounds, padded by the contact margin
        Vec3 pos{0};
        float bound = 0; // the radius of a sphere around the shape
        std::uint64_t seq = 0;
        const GameObject* owner = nullptr;
        bool inWorld : 1 = false, awake : 1 = false, pending : 1 = false, removed : 1 = false;
        bool trigger : 1 = false;
        bool treeMoved : 1 = false; // its padded tree box changed since the last step
        bool leaving : 1 = false;   // out of the world, still in Bullet's until the next look
        bool switched : 1 = false;  // switched on or off (or new) since the last look
        bool hasSame = false;       // another collider on the same object follows (nextSame)

        Collider* c = nullptr;
        const Transform* t = nullptr;
        std::uintptr_t chain = ~std::uintptr_t(0); // the ancestors `body` was looked for among
        const Rigidbody* body = nullptr;
        // World pose and extents: box half sizes, or the radius and the half length of
        // the capsule's core segment (x, y).
        Quat rot{1, 0, 0, 0};
        Vec3 half{0};
        std::uint8_t shapeKind = 0; // a Collider::Shape
        bool bulletStale = true;    // the Bullet object lags behind the pose above

        btDbvtVolume tree{}; // a copy of its padded tree box, so that a move reads no tree
        NearList near;       // its broadphase pairs

        btDbvtProxy* proxy = nullptr; // while in the world
        Entry* nextSame = nullptr;    // another collider on the same object
        btCollisionObject obj;
        std::variant<BoxShape, btSphereShape, CapsuleShape> shapes{std::in_place_index<0>};
        btConvexInternalShape* shape = nullptr;

        Collider::Shape kind() const { return static_cast<Collider::Shape>(shapeKind); }
    };
    // Ordered by the two colliders' ages, kept here so that sorting and reporting read no
    // entry.
    struct Pair {
        std::uint64_t sa, sb; // sa < sb
        Entry* a;
        Entry* b;
        Collider* ca;
        Collider* cb;
        bool operator==(const Pair& o) const { return sa == o.sa && sb == o.sb; }
        bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    };
    static Pair ordered(Entry* x, Entry* y) {
        return x->seq < y->seq ? Pair{x->seq, y->seq, x, y, x->c, y->c}
                               : Pair{y->seq, x->seq, y, x, y->c, x->c};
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
    std::vector<const Transform*> moved;       // changed since the last look, not looked up yet
    std::vector<Entry*> pending;               // added, moved or switched since the last look
    std::vector<Entry*> leaving;               // to take out of Bullet's world
    std::vector<Entry*> awakeList;             // re-bounded since the last step
    std::vector<Change> changes;               // changed answers since the last step, in order
    std::vector<Pair> contacts, next;          // sorted; the next step's set is built in `next`
    std::uint64_t nextSeq = 0;
    std::vector<const Transform*> walk;
    std::vector<std::pair<float, const btDbvtNode*>> rayStack;
    std::vector<std::pair<Entry*, Entry*>> stale;
    // Pairs that passed the cheap tests: a's entry for b.
    struct Candidate {
        Entry* a;
        Entry* b;
        Near* n;
    };
    std::vector<Candidate> candidates;

    // Bullet's default pools (4,096 manifolds and algorithms, about 5 MB) cost more to set up
    // than loading a whole level; it falls back to the heap when a smaller pool runs out.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
    SplitBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    ObjectSpace& space;

    explicit Impl(ObjectSpace& s) : space(s) {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(this);
        // Boxes with boxes and spheres with spheres have closed-form tests; spheres with boxes
        // get theirs too instead of GJK (Bullet's default); capsules go through GJK.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        space.addObserver(this);
        // Bullet keeps this one setting per program; every world here wants the same.
        gDbvtMargin = kTreePadding;
    }
    ~Impl() override {
        space.removeObserver(this);
        // Nothing to track any more; and all pairs go in one pass, not one pass per object
        // in the world's destructor.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
        // The pairs' algorithms are the world's own (removed colliders not yet out of
        // Bullet's world still have pairs).
        auto freeAll = [this](Entry& e) {
            for (Near& n : e.near)
                if (n.algorithm) {
                    n.other()->near.find(&e)->algorithm = nullptr;
                    freeAlgorithm(n.algorithm);
                }
        };
        for (const auto& e : entries)
            freeAll(*e);
        for (const auto& r : retired)
            freeAll(*r.first);
        struct All : btOverlapCallback {
            bool processOverlap(btBroadphasePair&) override { return true; }
        } all;
        broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&all, &dispatcher);
    }

    static Entry* entryOf(const btCollisionObject* o) { return static_cast<Entry*>(o->getUserPointer()); }
    static Entry* entryOf(const btBroadphaseProxy* p) {
        return entryOf(static_cast<const btCollisionObject*>(p->m_clientObject));
    }

    // The pair cache reports each pair it gains or loses: kept as pair lists, so a step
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
        Near was = a->near.drop(b);
        b->near.drop(a);
        if (was.algorithm) freeAlgorithm(was.algorithm);
        if (was.touching()) changes.push_back({ordered(a, b), false});
        return nullptr;
    }
    // As Bullet's pair cache frees the algorithm of a pair it drops.
    void freeAlgorithm(btCollisionAlgorithm* algorithm) {
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
    }
    // A pair's new answer (`n` is b in a's list); only a change of answer is remembered for
    // the step's diff.
    void answer(Entry& a, Entry& b, Near& n, bool touch) {
        if (touch == n.touching()) return;
        n.setTouching(touch);
        b.near.find(&a)->setTouching(touch);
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

    // A transform changed: every collider on it or below it has moved. A transform without
    // children is only noted here, and looked up with the others at the next look, where the
    // look-ups can overlap (a moving object's entry is rarely in the cache).
    void transformChanged(const Transform& t) override {
        if (byTransform.empty()) return;
        if (t.children().empty()) {
            moved.push_back(&t);
            if (moved.size() >= 4 * entries.size() + 64) takeMoved(); // no step for a long time
            return;
        }
        takeMoved(); // the order of changes stays
        walk.assign(1, &t);
        while (!walk.empty()) {
            const Transform* n = walk.back();
            walk.pop_back();
            for (Entry* e = byTransform.find(n); e; e = e->hasSame ? e->nextSame : nullptr)
                markPending(*e);
            walk.insert(walk.end(), n->children().begin(), n->children().end());
        }
    }

    // The colliders of the noted transforms become pending, in the order of the changes. The
    // notes are only keys: a transform destroyed since is simply not found.
    void takeMoved() {
        for (std::size_t i = 0; i < moved.size(); ++i) {
            if (i + 2 * kAhead < moved.size()) byTransform.prefetch(moved[i + 2 * kAhead]);
            if (i + kAhead < moved.size())
                if (Entry* e = byTransform.find(moved[i + kAhead])) prefetch(e);
            for (Entry* e = byTransform.find(moved[i]); e; e = e->hasSame ? e->nextSame : nullptr)
                markPending(*e);
        }
        moved.clear();
    }

    // The Bullet object and its shape as the entry's pose and extents say.
    static void syncBullet(Entry& e) {
        if (!e.bulletStale) return;
        e.bulletStale = false;
        switch (e.kind()) {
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
    }

    // The box Bullet's own shapes would give for the entry's pose, worked out the same way
    // from the pose alone, without reading the shape.
    static void shapeAabb(const Entry& e, btVector3& lo, btVector3& hi) {
        btVector3 center = bt(e.pos);
        btVector3 extent;
        if (e.kind() == Collider::Shape::Sphere) {
            extent.setValue(e.half.x, e.half.x, e.half.x);
        } else {
            btVector3 halfExtents = e.kind() == Collider::Shape::Box
                                        ? bt(e.half)
                                        : btVector3(e.half.x, e.half.x + e.half.y, e.half.x);
            btMatrix3x3 basis(btQuaternion(e.rot.x, e.rot.y, e.rot.z, e.rot.w));
            btMatrix3x3 abs = basis.absolute();
            extent = halfExtents.dot3(abs[0], abs[1], abs[2]);
        }
        lo = center - extent;
        hi = center + extent;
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
        bool sameChain = chain == e.chain;
        if (!sameChain) {
            e.chain = chain;
            e.body = c.attachedRigidbody();
        }

        const auto [pos, rot, half] = colliderPose(c, t);
        // A move to where it already is, with the size it already has, changes no answer.
        bool same = e.inWorld && sameChain && std::memcmp(&pos, &e.pos, sizeof pos) == 0 &&
                    std::memcmp(&rot, &e.rot, sizeof rot) == 0 &&
                    std::memcmp(&half, &e.half, sizeof half) == 0;
        if (same) return;
        e.pos = pos;
        e.rot = rot;
        e.half = half;
        e.bulletStale = true;
        e.bound = e.kind() == Collider::Shape::Box ? glm::length(e.half) : e.half.x + e.half.y;
        if (!isFinite(e.pos) || !isFinite(e.half) || !std::isfinite(e.rot.w)) {
            // Nowhere to put it: out of the world until it moves somewhere again.
            leaveWorld(e);
            return;
        }
        if (!e.inWorld) {
            if (e.leaving) removeNow(e);
            syncBullet(e);
            bool trig = e.trigger;
            world.addCollisionObject(&e.obj, trig ? kTriggerGroup : kSolidGroup,
                                     trig ? (kSolidGroup | kTriggerGroup) : kTriggerGroup);
            e.inWorld = true;
            e.treeMoved = true;
            e.proxy = static_cast<btDbvtProxy*>(e.obj.getBroadphaseHandle());
            e.tree = e.proxy->leaf->volume;
        }
        btVector3 lo, hi;
        shapeAabb(e, lo, hi);
        btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        lo -= pad;
        hi += pad;
        for (int i = 0; i < 3; ++i) {
            e.lo[i] = lo[i];
            e.hi[i] = hi[i];
        }
        if (!e.tree.Contain(btDbvtVolume::FromMM(lo, hi))) {
            broadphase.move(e.proxy, lo, hi, &dispatcher);
            e.tree = e.proxy->leaf->volume;
            e.treeMoved = true;
        }
        wake(e);
    }

    // The colliders that were added, moved or switched since the last look.
    void sync() {
        takeMoved();
        std::size_t joined = 0;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            // The entries, colliders and transforms of a step's moves lie all over memory:
            // ask for them a few moves ahead, so that their loads overlap.
            if (i + 2 * kAhead < pending.size()) prefetch(&pending[i + 2 * kAhead]->c);
            if (i + kAhead < pending.size()) {
                const Entry* a = pending[i + kAhead];
                prefetchSpan(a->c, sizeof(BoxCollider));
                prefetchSpan(a->t, sizeof(Transform));
            }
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

    // Whether a broadphase pair might touch: false rules it out; true leaves it to the
    // narrow phase.
    static bool mayTouch(const Entry& a, const Entry& b) {
        for (int i = 0; i < 3; ++i)
            if (a.lo[i] > b.hi[i] || a.hi[i] < b.lo[i]) return false;
        if (a.owner == b.owner || (a.body && a.body == b.body)) return false;
        // Turned boxes have loose bounds: their spheres rule out many pairs more cheaply.
        float reach = a.bound + b.bound + 2 * gContactBreakingThreshold;
        return glm::dot(a.pos - b.pos, a.pos - b.pos) <= reach * reach;
    }
    // The exact answer for a pair that may touch. Two boxes get the separating-axis test;
    // other pairs get fresh manifold points from Bullet (a sphere or a capsule against a box
    // or each other, where its closed forms and GJK are exact). `n` (b in a's list) keeps the
    // pair's algorithm, as Bullet's pair record would.
    static bool bothBoxes(const Entry& a, const Entry& b) {
        return a.kind() == Collider::Shape::Box && b.kind() == Collider::Shape::Box;
    }
    bool touching(Entry& a, Entry& b, Near& n) {
        // Bullet's box-box contact generation costs a few thousand instructions a pair and
        // decides boxes that meet at a face (a crate on the floor) by its own rounding.
        if (bothBoxes(a, b)) return detail::boxesTouch(a.pos, a.rot, a.half, b.pos, b.rot, b.half);
        syncBullet(a);
        syncBullet(b);
        btBroadphasePair pair(*a.proxy, *b.proxy); // ordered as the pair cache orders them
        pair.m_algorithm = n.algorithm;
        manifolds.resizeNoInitialize(0);
        if (pair.m_algorithm) pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            manifolds[i]->clearManifold();
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, world.getDispatchInfo());
        if (pair.m_algorithm != n.algorithm) n.algorithm = b.near.find(&a)->algorithm = pair.m_algorithm;
        manifolds.resizeNoInitialize(0);
        if (pair.m_algorithm) pair.m_algorithm->getAllContactManifolds(manifolds);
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
    stale.clear();
    for (std::size_t i = 0; i < awakeList.size(); ++i) {
        // As in sync(): the pair lists of the colliders a little ahead, and their partners.
        if (i + 2 * kAhead < awakeList.size()) prefetch(&awakeList[i + 2 * kAhead]->near);
        if (i + kAhead < awakeList.size())
            for (const Near& n : awakeList[i + kAhead]->near)
                prefetch(n.other());
        Entry* e = awakeList[i];
        if (e->removed || !e->inWorld) continue;
        for (Near& n : e->near) {
            Entry* f = n.other();
            if (f->awake && f->seq < e->seq) continue; // f's own turn takes it
            // Only a changed tree box can part a pair's tree boxes.
            if ((e->treeMoved || f->treeMoved) && !Intersect(e->tree, f->tree)) {
                stale.emplace_back(e, f); // dropping it reports the pair as apart
                continue;
            }
            if (mayTouch(*e, *f))
                candidates.push_back({e, f, &n});
            else
                answer(*e, *f, n, false);
        }
    }
    // The narrow phase reads each pair's algorithm and both Bullet objects, all scattered:
    // those of the pairs a little ahead are asked for first.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i + kAhead < candidates.size()) {
            const Candidate& c = candidates[i + kAhead];
            if (!bothBoxes(*c.a, *c.b)) { // two boxes read nothing of Bullet's
                if (c.n->algorithm) prefetch(c.n->algorithm);
                prefetch(&c.a->obj);
                prefetch(&c.b->obj);
            }
        }
        const Candidate& c = candidates[i];
        answer(*c.a, *c.b, *c.n, touching(*c.a, *c.b, *c.n));
    }
    candidates.clear();
    for (const auto& [a, b] : stale)
        broadphase.getOverlappingPairCache()->removeOverlappingPair(a->proxy, b->proxy, &dispatcher);
    for (Entry* e : awakeList)
        e->awake = e->treeMoved = false;
    awakeList.clear();

    // The new contact set: the last answer of each changed pair over the old set.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& x, const Change& y) { return x.pair < y.pair; });
    std::vector<Pair>& now = next;
    now.clear();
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
    // before it (and retired since): only those sides need holding, and only then does a
    // report look at its entries.
    bool anyRetired = !retired.empty();
    auto hold = [](Entry* e) {
        return e->removed ? e->c->gameObject().shared_from_this() : std::shared_ptr<GameObject>();
    };
    auto event = [&](ContactEvent::Type type, const Pair& p) {
        if (!anyRetired) {
            events.push_back({type, nullptr, nullptr, p.ca, p.cb});
            return;
        }
        // Nobody is left to tell when both sides are gone (a scene unload).
        if (p.a->removed && p.b->removed) return;
        events.push_back({type, hold(p.a), hold(p.b), p.ca, p.cb});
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

    contacts.swap(now);
    retired.clear();
}

std::optional<RayHit> PhysicsWorld::Impl::raycast(const Ray& ray, unsigned mask, bool hitTriggers) {
    float len = glm::length(ray.direction);
    if (!(len > 0) || !isFinite(ray.origin) || !std::isfinite(len)) return std::nullopt;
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
            slab(e->lo, e->hi, lanes, tlo, thi);
            if (tlo > thi || tlo > best) continue;
            const Collider& c = *e->c;
            if (!(mask & (1u << (e->owner->layer & 31)))) continue;
            if (c.isTrigger && !hitTriggers) continue;
            std::optional<Hit> h;
            switch (e->kind()) {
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

PhysicsWorld::PhysicsWorld(ObjectSpace& space, bool hitTriggers)
    : impl_(std::make_unique<Impl>(space)), hitTriggers_(hitTriggers) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider* c) {
    impl_->takeMoved();
    auto e = std::make_unique<Impl::Entry>();
    e->c = c;
    e->t = &c->transform();
    e->owner = &c->gameObject();
    e->seq = impl_->nextSeq++;
    e->shapeKind = static_cast<std::uint8_t>(c->shape());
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
    e->hasSame = first != nullptr;
    first = e.get();
    c->proxy = static_cast<int>(impl_->entries.size());
    impl_->entries.push_back(std::move(e));
    impl_->markPending(*impl_->entries.back(), true);
}

void PhysicsWorld::remove(Collider* c) {
    impl_->takeMoved();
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
    Impl::Entry* prev = nullptr;
    for (Impl::Entry* x = first; x; prev = x, x = x->nextSame)
        if (x == e.get()) {
            if (!prev) {
                first = x->nextSame;
                break;
            }
            prev->nextSame = x->nextSame;
            prev->hasSame = x->nextSame != nullptr;
            break;
        }
    if (!first) impl_->byTransform.erase(e->t);
    e->removed = true;
    impl_->retired.emplace_back(std::move(e), c->gameObject().shared_from_this());
}

void PhysicsWorld::liveChanged(Collider* c) {
    impl_->takeMoved();
    auto& entries = impl_->entries;
    int i = c->proxy;
    if (i >= 0 && i < static_cast<int>(entries.size()) && entries[i]->c == c)
        impl_->markPending(*entries[i], true);
}


void PhysicsWorld::updateContacts(std::vector<ContactEvent>& events) {
    impl_->step(events);
}

std::optional<RayHit> PhysicsWorld::raycast(const Ray& ray, unsigned mask) const {
    return impl_->raycast(ray, mask, hitTriggers_);
}

} // namespace wf
