// Temporary world: bounding boxes and an all-pairs test. To be replaced by Bullet.
#include "engine/physics/physics.h"

#include <algorithm>
#include <set>

namespace wf {

struct PhysicsWorld::Impl {
    std::vector<Collider*> colliders;
    std::set<std::pair<Collider*, Collider*>> contacts;
    std::vector<std::pair<std::shared_ptr<GameObject>, Collider*>> removed;
};

PhysicsWorld::PhysicsWorld(bool hitTriggers) : impl_(std::make_unique<Impl>()), hitTriggers_(hitTriggers) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider* c) {
    impl_->colliders.push_back(c);
}

void PhysicsWorld::remove(Collider* c) {
    auto& v = impl_->colliders;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    impl_->removed.emplace_back(c->gameObject().shared_from_this(), c);
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

namespace {
void bounds(const Collider* c, Vec3& lo, Vec3& hi) {
    const Transform& t = c->transform();
    Vec3 s = glm::abs(t.lossyScale());
    Vec3 half(0.5f);
    if (auto* b = dynamic_cast<const BoxCollider*>(c)) half = b->size * 0.5f * s;
    if (auto* sp = dynamic_cast<const SphereCollider*>(c))
        half = Vec3(sp->radius * std::max({s.x, s.y, s.z}));
    if (auto* cp = dynamic_cast<const CapsuleCollider*>(c)) {
        float r = cp->radius * std::max(s.x, s.z);
        half = Vec3(r, std::max(cp->height * 0.5f * s.y, r), r);
    }
    Vec3 centre = t.transformPoint(c->center);
    lo = centre - half;
    hi = centre + half;
}
} // namespace

void PhysicsWorld::updateContacts(std::vector<ContactEvent>& events) {
    std::set<std::pair<Collider*, Collider*>> now;
    auto& v = impl_->colliders;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i]->live()) continue;
        Vec3 alo, ahi;
        bounds(v[i], alo, ahi);
        for (std::size_t j = i + 1; j < v.size(); ++j) {
            if (!v[j]->live() || (!v[i]->isTrigger && !v[j]->isTrigger)) continue;
            Vec3 blo, bhi;
            bounds(v[j], blo, bhi);
            if (glm::all(glm::lessThanEqual(alo, bhi)) && glm::all(glm::lessThanEqual(blo, ahi)))
                now.insert(std::minmax(v[i], v[j]));
        }
    }
    auto hold = [](Collider* c) { return c->gameObject().shared_from_this(); };
    for (auto& p : impl_->contacts)
        if (!now.count(p))
            events.push_back({ContactEvent::Exit, hold(p.first), hold(p.second), p.first, p.second});
    for (auto& p : now)
        events.push_back({impl_->contacts.count(p) ? ContactEvent::Stay : ContactEvent::Enter, hold(p.first),
                          hold(p.second), p.first, p.second});
    impl_->contacts = std::move(now);
    impl_->removed.clear();
}

std::optional<RayHit> PhysicsWorld::raycast(const Ray& ray, unsigned mask) const {
    std::optional<RayHit> best;
    for (Collider* c : impl_->colliders) {
        if (!c->live() || !(mask & (1u << c->gameObject().layer))) continue;
        if (c->isTrigger && !hitTriggers_) continue;
        Vec3 lo, hi;
        bounds(c, lo, hi);
        float t0 = 0, t1 = 1e30f;
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            float d = ray.direction[a], o = ray.origin[a];
            if (std::abs(d) < 1e-12f) {
                if (o < lo[a] || o > hi[a]) miss = true;
                continue;
            }
            float ta = (lo[a] - o) / d, tb = (hi[a] - o) / d;
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 > t1) miss = true;
        }
        if (miss) continue;
        if (!best || t0 < best->distance) {
            RayHit h;
            h.collider = c;
            Rigidbody* rb = c->attachedRigidbody();
            h.object = rb ? &rb->gameObject() : &c->gameObject();
            h.distance = t0;
            h.point = ray.origin + ray.direction * t0;
            best = h;
        }
    }
    return best;
}

} // namespace wf
