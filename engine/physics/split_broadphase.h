// The physics world's broadphase: Bullet's dynamic AABB trees, one for triggers and one
// for solid colliders, sharing one pair cache.
#pragma once

// Bullet's own box header trips GCC's flow analysis once its shapes are compiled here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <btBulletCollisionCommon.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace wf::detail {

// Filter groups: a solid pairs with triggers only, a trigger with everything.
inline constexpr int kSolidGroup = 1;
inline constexpr int kTriggerGroup = 2;

// The broadphase as two trees sharing one pair cache: triggers, and solid colliders. Only
// pairs with a trigger count, so a solid that moves looks among the triggers alone, and
// no tree is ever searched for solid-solid pairs.
class SplitBroadphase : public btBroadphaseInterface {
  public:
    SplitBroadphase() {
        // Solids find nothing among themselves; their pairs come from the searches below.
        solids_.m_deferedcollide = true;
        triggers_.m_deferedcollide = false;
        // The pair cache tells proxies apart by id: keep the two trees' ids apart.
        triggers_.m_gid = 1 << 30;
    }

    btDbvtBroadphase& tree(bool trigger) { return trigger ? triggers_ : solids_; }

    btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user,
                                   int group, int mask, btDispatcher* d) override {
        // With the contact margin the world adds to every later box, so that a collider that
        // never moves keeps a tight tree box.
        btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        auto* p = static_cast<btDbvtProxy*>(
            treeOf(group).createProxy(lo - pad, hi + pad, shapeType, user, group, mask, d));
        searchOtherTree(p);
        return p;
    }
    void destroyProxy(btBroadphaseProxy* p, btDispatcher* d) override {
        treeOf(p->m_collisionFilterGroup).destroyProxy(p, d);
    }
    void setAabb(btBroadphaseProxy* p, const btVector3& lo, const btVector3& hi, btDispatcher* d) override {
        move(p, lo, hi, d);
    }
    /// Whether the proxy's (padded) tree box had to change. (The world keeps a copy of each
    /// tree box and calls this only when the new bounds leave it.)
    bool move(btBroadphaseProxy* p, const btVector3& lo, const btVector3& hi, btDispatcher* d) {
        auto* dp = static_cast<btDbvtProxy*>(p);
        if (dp->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) {
            // All that Bullet's setAabb would do here besides this is bookkeeping for its
            // per-step pass, which never runs.
            dp->m_aabbMin = lo;
            dp->m_aabbMax = hi;
            return false;
        }
        treeOf(p->m_collisionFilterGroup).setAabb(p, lo, hi, d);
        searchOtherTree(dp);
        return true;
    }
    // The bounds as of the proxy's last tree change: the world keeps the exact ones itself.
    void getAabb(btBroadphaseProxy* p, btVector3& lo, btVector3& hi) const override {
        lo = p->m_aabbMin;
        hi = p->m_aabbMax;
    }
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb, const btVector3& lo,
                 const btVector3& hi) override {
        solids_.rayTest(from, to, cb, lo, hi);
        triggers_.rayTest(from, to, cb, lo, hi);
    }
    void aabbTest(const btVector3& lo, const btVector3& hi, btBroadphaseAabbCallback& cb) override {
        solids_.aabbTest(lo, hi, cb);
        triggers_.aabbTest(lo, hi, cb);
    }
    // Pairs are found as boxes move; there is no per-step pass.
    void calculateOverlappingPairs(btDispatcher*) override {}
    btOverlappingPairCache* getOverlappingPairCache() override { return &cache_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &cache_; }
    void getBroadphaseAabb(btVector3& lo, btVector3& hi) const override {
        btVector3 lo2, hi2;
        solids_.getBroadphaseAabb(lo, hi);
        triggers_.getBroadphaseAabb(lo2, hi2);
        lo.setMin(lo2);
        hi.setMax(hi2);
    }
    void printStats() override {}

  private:
    btDbvtBroadphase& treeOf(int group) { return (group & kTriggerGroup) ? triggers_ : solids_; }

    struct AddPairs : btDbvt::ICollide {
        btOverlappingPairCache& cache;
        btDbvtProxy* proxy;
        AddPairs(btOverlappingPairCache& c, btDbvtProxy* p) : cache(c), proxy(p) {}
        void Process(const btDbvtNode* leaf) override {
            cache.addOverlappingPair(proxy, static_cast<btDbvtProxy*>(leaf->data));
        }
    };
    // A trigger also looks among the solids, a solid only among the triggers (a trigger's
    // own tree already finds its pairs with other triggers).
    void searchOtherTree(btDbvtProxy* p) {
        btDbvtBroadphase& other = (p->m_collisionFilterGroup & kTriggerGroup) ? solids_ : triggers_;
        AddPairs add(cache_, p);
        for (btDbvt& set : other.m_sets)
            if (set.m_root) set.collideTV(set.m_root, p->leaf->volume, add);
    }

    btHashedOverlappingPairCache cache_;
    btDbvtBroadphase solids_{&cache_}, triggers_{&cache_};
};

} // namespace wf::detail
