// The physics world's ray casts: both trees walked nearest box first, pruned by the best hit
// so far, with exact tests against the shapes (ray_shapes.h).
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_shapes.h"

#include <cmath>
#include <limits>

namespace wf {

using namespace detail;

// Walks the trees with an explicit stack of nodes and entry distances, then builds the result from
// the closest entry. The bounds tests only rule colliders out; a hit is recorded solely from the
// exact shape tests.
std::optional<RayHit> PhysicsWorld::Impl::raycast(const Ray& ray, unsigned mask, bool hitTriggers) {
    float len = glm::length(ray.direction);
    // Written as !(len > 0) so that a NaN length is refused along with a zero one.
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
    // The stack outlives the call, so it is cleared of whatever an earlier cast left when it
    // ended, and two casts must not use it at once.
    stack.clear();
    for (bool trigger : {false, true}) {
        if (trigger && !hitTriggers) continue;
        // Roots are pushed unsorted; only the children of a node are ordered. That costs some
        // pruning at worst, never a wrong result.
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
        // `best` may have shrunk since this node was pushed. Equal distances still go through,
        // because the tie rule below needs to see them.
        if (tn > best) continue;
        if (node->isleaf()) {
            auto* proxy = static_cast<const btDbvtProxy*>(node->data);
            Entry* e = entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            // Tree boxes are padded, so the ray can meet one and still miss the collider's own
            // bounds, which are tested next.
            freshBounds(*e);
            float tlo, thi;
            slab(e->lo, e->hi, lanes, tlo, thi);
            if (tlo > thi || tlo > best) continue;
            const Collider& c = *e->c;
            // Masking with 31 keeps the shift within 32 bits; layer 33, for instance, tests the
            // same bit as layer 1.
            if (!(mask & (1u << (e->owner->layer & 31)))) continue;
            if (c.isTrigger() && !hitTriggers) continue;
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
                // The true origin is still passed for the inside test, and the skipped distance is
                // added back. For a radius of 1, half.y of 0 and a centre 100 ahead, shift is 98,
                // the local distance 1 and the result 99.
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
        // Children entered at 2 and 5 are pushed as 5, then 2, so the one at 2 may lower `best`
        // enough to discard the other unopened.
        if (k == 2 && kids[0].first < kids[1].first) std::swap(kids[0], kids[1]);
        for (int i = 0; i < k; ++i)
            stack.push_back(kids[i]); // the nearer one last, so it is taken first
    }
    if (!bestEntry) return std::nullopt;
    RayHit hit;
    hit.collider = bestEntry->c;
    const Rigidbody* rb = bestEntry->body;
    // A collider with a rigidbody reports the body's object, which may differ from the collider's
    // own; hit.collider still names the shape struck.
    hit.object = rb ? &rb->gameObject() : &bestEntry->c->gameObject();
    // Measured along the normalized direction, so it is a world distance and not a multiple of
    // ray.direction's length.
    hit.distance = best;
    hit.point = o + d * best;
    hit.normal = bestNormal;
    return hit;
}

std::optional<RayHit> PhysicsWorld::raycast(const Ray& ray, unsigned mask) const {
    return impl_->raycast(ray, mask, hitTriggers_);
}

// Leaves triggers out whatever hitTriggers_ says.
std::optional<RayHit> PhysicsWorld::raycastSolids(const Ray& ray, unsigned mask) const {
    return impl_->raycast(ray, mask, false);
}

// Appends to `out` without clearing it. Colliders are chosen by their bounds, not their exact
// shapes, so a caller needing true contact must test further.
void PhysicsWorld::overlapSolids(const Vec3& lo, const Vec3& hi, unsigned mask,
                                 std::vector<SolidShape>& out) const {
    if (!isFinite(lo) || !isFinite(hi)) return;
    impl_->sync();
    struct Collect : btDbvt::ICollide {
        const Vec3 &lo, &hi;
        unsigned mask;
        std::vector<SolidShape>& out;
        Collect(const Vec3& l, const Vec3& h, unsigned m, std::vector<SolidShape>& o)
            : lo(l), hi(h), mask(m), out(o) {}
        void Process(const btDbvtNode* leaf) override {
            auto* proxy = static_cast<const btDbvtProxy*>(leaf->data);
            Impl::Entry* e = Impl::entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            Impl::freshBounds(*e);
            // Repeats the overlap test on the collider's own bounds, since the tree compares
            // padded boxes. Bounds that merely touch the query box count as overlapping.
            for (int i = 0; i < 3; ++i)
                if (e->lo[i] > hi[i] || e->hi[i] < lo[i]) return;
            if (!(mask & (1u << (e->owner->layer & 31))) || e->c->isTrigger()) return;
            out.push_back({e->c, e->kind(), e->pos, e->rot, e->half});
        }
    } collect(lo, hi, mask, out);
    btDbvtVolume box = btDbvtVolume::FromMM(detail::bt(lo), detail::bt(hi));
    for (const btDbvt& set : impl_->broadphase.tree(false).m_sets)
        if (set.m_root) set.collideTV(set.m_root, box, collect);
}

} // namespace wf
