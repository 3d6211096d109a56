// The physics world's pair tests: every broadphase pair with a side that was re-bounded since
// the last step is tested again, cheaply first (bounds, same object or rigid body, bounding
// spheres), then exactly: the separating-axis test for two boxes, fresh contact manifolds
// from Bullet for pairs with a sphere or a capsule. Only changed answers are remembered.
#include "engine/physics/box_overlap.h"
#include "engine/physics/physics_world.h"

namespace wf {

using Impl = PhysicsWorld::Impl;

namespace {

// Whether a broadphase pair might touch: false rules it out; true leaves it to the exact test.
bool mayTouch(Impl::Entry& a, Impl::Entry& b) {
    // Turned boxes have loose bounds: their spheres rule out many pairs more cheaply, and
    // before the bounds are worked out. Measured: saves a step 1.5% of its instructions and 3%
    // of its cache misses.
    float reach = a.bound + b.bound + 2 * gContactBreakingThreshold;
    if (glm::dot(a.pos - b.pos, a.pos - b.pos) > reach * reach) return false;
    // Within reach: a turn of either side may change the answer.
    a.closeBy = b.closeBy = true;
    Impl::freshBounds(a);
    Impl::freshBounds(b);
    for (int i = 0; i < 3; ++i)
        if (a.lo[i] > b.hi[i] || a.hi[i] < b.lo[i]) return false;
    return a.owner != b.owner && (!a.body || a.body != b.body);
}

bool bothBoxes(const Impl::Entry& a, const Impl::Entry& b) {
    return a.kind() == Collider::Shape::Box && b.kind() == Collider::Shape::Box;
}

} // namespace

void Impl::testPairs() {
    using detail::kAhead;
    stale.clear();
    for (std::size_t i = 0; i < awakeList.size(); ++i) {
        // Measured: asking for the pair lists and partners a few colliders ahead makes a step
        // 7% faster.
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
    // The exact tests read each pair's algorithm and both Bullet objects, all scattered.
    // Measured: asking for those of the pairs a little ahead makes a step 4% faster.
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
}

// The exact answer for a pair that may touch. `n` (b in a's list) keeps the pair's algorithm,
// as Bullet's pair record would.
bool Impl::touching(Entry& a, Entry& b, Near& n) {
    // Bullet's box-box contact generation costs a few thousand instructions a pair and
    // decides boxes that meet at a face (a crate on the floor) by its own rounding.
    if (bothBoxes(a, b)) return detail::boxesTouch(a.pos, a.rot, a.half, b.pos, b.rot, b.half);
    // Sphere and capsule pairs: Bullet's closed forms and GJK are exact there.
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

} // namespace wf
