// The physics world's records, shared by the files that do its jobs:
//
//   physics_world.cpp  Bullet's collision world, set up and torn down
//   bookkeeping.cpp    colliders joining, moving, switching and leaving: their pose, bounds and
//                      tree boxes, and the broadphase pairs that tree moves make and break
//   narrow_phase.cpp   the pairs of the colliders that changed, tested again
//   contacts.cpp       the contact set diffed step to step, reported and delivered
//   raycast.cpp        ray casts walking the trees
//
// Only pairs with a trigger on one side can be contacts: filter groups keep solid-solid pairs
// out of the pair cache, and triggers and solids live in two trees so that a moving solid only
// looks among the triggers (split_broadphase.h). The work of a step follows what changed: the
// world hears of every transform change, re-bounds only the colliders that moved or were
// switched, and tests again only their pairs; every other pair keeps its last answer.
// Contacts are the sorted set of touching pairs, diffed step to step.
#pragma once

#include "engine/core/prefetch.h"
#include "engine/physics/physics.h"
#include "engine/physics/split_broadphase.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace wf {

namespace detail {

// Tree boxes are padded well beyond a step's move, so that most moves leave the tree alone:
// a tree update and its search for new pairs cost more than the few more pairs to test.
inline constexpr float kTreePadding = 1.0f;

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

inline btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}

// How many items ahead the loops over scattered records ask for the records they read next,
// so that their loads overlap.
inline constexpr std::size_t kAhead = 6;

} // namespace detail

struct PhysicsWorld::Impl : btOverlappingPairCallback, ObjectSpace::Observer {
    struct Entry;
    // A broadphase pair seen from one side, with the pair's last answer and its narrow-phase
    // algorithm (both sides name the same one). The world keeps the algorithm here rather
    // than in Bullet's pair record, so that a test does not look the record up.
    struct Near {
        // Measured: packing the answer into the pointer saves a step 3% of its cache misses.
        std::uintptr_t bits = 0; // the other entry (aligned), and in the lowest bit the answer
        btCollisionAlgorithm* algorithm = nullptr;
        Entry* other() const { return reinterpret_cast<Entry*>(bits & ~std::uintptr_t(1)); }
        bool touching() const { return bits & 1; }
        void setTouching(bool touch) { bits = (bits & ~std::uintptr_t(1)) | std::uintptr_t(touch); }
    };
    // A collider's broadphase pairs. Measured: keeping the first few inside the entry (most
    // colliders have a pair or two) saves a step 1.5% of its cache misses against a vector.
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

    // One collider as the world keeps it, by cache line: what a turn on the spot and the
    // first of a pair's tests read (its pose, size and reach, the flags), then what a move's
    // refresh reads besides (its tree box), then what a pair that comes within reach reads.
    // Measured: one more line a move or a pair test reads costs a step 10-15% more cache
    // misses.
    struct alignas(64) Entry {
        Collider* c = nullptr;
        std::uintptr_t chain = ~std::uintptr_t(0); // the ancestors `body` was looked for among
        // World pose and extents: box half sizes, or the radius and the half length of
        // the capsule's core segment (x, y).
        Vec3 pos{0};
        float bound = 0; // the radius of a sphere around the shape
        Quat rot{1, 0, 0, 0};
        Vec3 half{0};
        bool inWorld : 1 = false, awake : 1 = false, pending : 1 = false, removed : 1 = false;
        bool trigger : 1 = false;
        bool treeMoved : 1 = false; // its padded tree box changed since the last step
        bool leaving : 1 = false;   // out of the world, still in Bullet's until the next look
        bool switched : 1 = false;  // switched on or off (or new) since the last look
        // Some pair's bounding spheres were within reach at the last look (or it is not known):
        // only then can a turn on the spot change an answer.
        bool closeBy : 1 = true;
        bool hasSame : 1 = false; // another collider on the same object follows (nextSame)
        // `lo` and `hi` lag behind the pose: a move leaves them to whoever reads them next.
        bool boundsStale : 1 = true;
        // A box whose bounding sphere lies inside its tree box, as of the last refresh that
        // moved it (a turn keeps position, size and tree box), so that a turn reads no tree box.
        bool sphereFits : 1 = false;
        // Its collider's centre is the object's origin, as of the last look (a new centre is
        // a setting's change, which marks it), so that a turn of its object alone moves it not.
        bool centred : 1 = false;
        std::uint8_t shapeKind = 0; // a Collider::Shape
        // Measured: bringing the Bullet object up to date only when a pair of it reaches the
        // exact test saves a step 6% of its instructions.
        bool bulletStale = true; // the Bullet object lags behind the pose above

        // Measured: a copy of the padded tree box, so that a move reads no tree node, saves a
        // step 10-15% of its cache misses.
        btDbvtVolume tree{};
        std::uint64_t seq = 0; // its age: the order colliders were added in
        const Transform* t = nullptr;
        const Rigidbody* body = nullptr;

        float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0}; // its bounds, padded by the contact margin
        const GameObject* owner = nullptr;
        NearList near; // its broadphase pairs

        btDbvtProxy* proxy = nullptr; // while in the world
        Entry* nextSame = nullptr;    // another collider on the same object
        btCollisionObject obj;
        std::variant<detail::BoxShape, btSphereShape, detail::CapsuleShape> shapes{std::in_place_index<0>};
        btConvexInternalShape* shape = nullptr;

        Collider::Shape kind() const { return static_cast<Collider::Shape>(shapeKind); }
    };
    // Two colliders in contact, ordered by age. Measured: keeping their ages and colliders
    // here, so that sorting and reporting read no entry, saves a step 9% of its cache misses.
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
    std::vector<Entry*> pending;      // added, moved or switched since the last look
    std::vector<Entry*> leaving;      // to take out of Bullet's world
    std::vector<Entry*> awakeList;    // re-bounded since the last step
    std::vector<Change> changes;      // changed answers since the last step, in order
    std::vector<Pair> contacts, next; // sorted; the next step's set is built in `next`
    std::vector<ContactEvent> events; // a step's reports, kept: a step allocates nothing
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
    btManifoldArray manifolds;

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
    detail::SplitBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    // physics_world.cpp
    ObjectSpace& space; // whose transform changes it follows

    explicit Impl(ObjectSpace& s);
    ~Impl() override;
    static Entry* entryOf(const btCollisionObject* o) { return static_cast<Entry*>(o->getUserPointer()); }
    static Entry* entryOf(const btBroadphaseProxy* p) {
        return entryOf(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    // As Bullet's pair cache frees the algorithm of a pair it drops.
    void freeAlgorithm(btCollisionAlgorithm* algorithm);

    // bookkeeping.cpp
    Entry* entryOf(const Collider* c);
    // The first of the colliders on a transform, kept on the transform itself: every change
    // of a transform asks. Measured: against a hash map, saves the scale workload's frames
    // 3% of their instructions.
    static Entry* firstOn(const Transform* t) { return static_cast<Entry*>(t->observerRecord()); }
    void markPending(Entry& e, bool switched = false) {
        if (switched) e.switched = true;
        if (e.pending || e.removed) return;
        e.pending = true;
        pending.push_back(&e);
    }
    void transformChanged(const Transform& t, ObjectSpace::Change what) override;
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override;
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
    void leaveWorld(Entry& e);
    void removeNow(Entry& e);
    void flushLeaving();
    void refresh(Entry& e);
    /// The entry's bounds as of its pose (padded by the contact margin).
    static void workOutBounds(Entry& e);
    static void freshBounds(Entry& e) {
        if (e.boundsStale) workOutBounds(e);
    }
    /// Brings the colliders that were added, moved or switched since the last look up to date.
    void sync();
    static void syncBullet(Entry& e);

    // narrow_phase.cpp
    /// Tests again every pair with a re-bounded side; changed answers go to `changes`.
    void testPairs();
    /// A pair's new answer (`n` is b in a's list); only a change of answer is remembered
    /// for the step's diff.
    void answer(Entry& a, Entry& b, Near& n, bool touch) {
        if (touch == n.touching()) return;
        n.setTouching(touch);
        b.near.find(&a)->setTouching(touch);
        changes.push_back({ordered(&a, &b), touch});
    }
    bool touching(Entry& a, Entry& b, Near& n);

    // contacts.cpp
    void updateContacts(std::vector<ContactEvent>& out);

    // raycast.cpp
    std::optional<RayHit> raycast(const Ray& ray, unsigned mask, bool hitTriggers);
};

} // namespace wf
