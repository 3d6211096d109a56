// The physics world's set-up and tear-down: Bullet's collision world with the split
// broadphase, closed-form sphere-box tests, and the world's own pair lists as the pair
// cache's listener. See physics_world.h for the files that do the world's jobs.
#include "engine/physics/physics_world.h"

namespace wf {

PhysicsWorld::Impl::Impl(ObjectSpace& s) : space(s) {
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(this);
    // Boxes with boxes and spheres with spheres have closed-form tests; spheres with boxes
    // get theirs too instead of GJK (Bullet's default); capsules go through GJK.
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    space.addObserver(this);
    // Bullet keeps this one setting per program; every world here wants the same.
    gDbvtMargin = detail::kTreePadding;
}

PhysicsWorld::Impl::~Impl() {
    space.removeObserver(this);
    // Nothing to track any more; and all pairs go in one pass, not one pass per object in the
    // world's destructor. Measured: the benchmark's 10,000 colliders go with a billion fewer
    // instructions.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
    // The pairs' algorithms are the world's own (removed colliders not yet out of Bullet's
    // world still have pairs).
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

void PhysicsWorld::Impl::freeAlgorithm(btCollisionAlgorithm* algorithm) {
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
}

PhysicsWorld::PhysicsWorld(ObjectSpace& space, bool hitTriggers)
    : impl_(std::make_unique<Impl>(space)), hitTriggers_(hitTriggers) {}

PhysicsWorld::~PhysicsWorld() = default;

} // namespace wf
