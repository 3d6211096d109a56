#include "engine/physics/character_body.h"

#include "engine/core/context.h"
#include "engine/physics/collider_pose.h"
#include "engine/physics/push_out.h"

#include <algorithm>
#include <cmath>

namespace wf {

using detail::Outline;
using detail::Point2;
using detail::WorldShape;

namespace {

// Rounds of pushes at each place: a corner of two walls takes two; more only for a character
// squeezed between several solids at once (past them, the slice is not taken).
constexpr int kRounds = 4;
// The longest sweep is cut into at most this many slices (a teleport is not swept at all).
constexpr int kMaxSlices = 64;

bool under(const Transform* t, const Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

} // namespace

namespace physics {
bool isStaticSolid(const Collider& c) {
    if (c.isTrigger() || !c.live()) return false;
    bool bodySeen = false;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (o.getComponent<CharacterBody>()) return false;
        if (!bodySeen)
            if (const Rigidbody* rb = o.getComponent<Rigidbody>()) {
                bodySeen = true; // the collider's own rigid body: the nearest one
                if (!rb->isKinematic) return false;
            }
    }
    return true;
}
} // namespace physics

void CharacterBody::awake() {
    Context::current().get<PhysicsWorld>().addCharacter(this);
}

void CharacterBody::onEnable() {
    followed_ = false; // where it stood before it was switched off says nothing now
}

void CharacterBody::onDestroy() {
    Context::current().get<PhysicsWorld>().removeCharacter(this);
}

Collider* CharacterBody::body() const {
    Collider* trigger = nullptr;
    for (const auto& comp : gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || !c->enabled()) continue;
        if (!c->isTrigger()) return c;
        if (!trigger) trigger = c;
    }
    return trigger;
}

void CharacterBody::pushOut(PhysicsWorld& world) {
    touching = 0;
    Collider* c = body();
    Transform& t = transform();
    const Transform* parent = t.parent();
    if (!c) {
        followed_ = false;
        return;
    }
    const Vec3 now = t.position();
    Vec3 from = now;
    if (followed_ && parent == lastParent_) from = parent ? parent->transformPoint(lastLocal_) : lastLocal_;
    Point2 move(now.x - from.x, now.z - from.z);
    double length = glm::length(move);
    if (!(length <= teleportDistance)) { // a teleport (or nowhere)
        from = now;
        move = Point2(0);
        length = 0;
    }

    const ColliderPose pose = colliderPose(*c, t);
    WorldShape self{c->shape(), pose.pos, pose.rot, pose.half};
    double bottom, top;
    detail::heightsOf(self, bottom, top);
    const double yLo = bottom + std::max(0.0f, stepHeight), yHi = top;
    // The character's outline about its pivot, over its whole height.
    self.pos -= now;
    std::optional<Outline> shape = detail::cutAt(self, -1e30, 1e30);
    if (!shape || !(yHi > yLo) || !isFinite(now)) {
        followed_ = false;
        return;
    }
    const Point2 extent = shape->hi - shape->lo;
    const double slice = std::max(0.02, std::min(extent.x, extent.y) * 0.25);
    const int slices = length > 0 ? std::min(kMaxSlices, static_cast<int>(std::ceil(length / slice))) : 1;

    // The solids near the whole sweep, with room for the pushes.
    const double pad = slice + 0.1;
    Vec3 lo(std::min(from.x, now.x) + shape->lo.x - pad, yLo, std::min(from.z, now.z) + shape->lo.y - pad);
    Vec3 hi(std::max(from.x, now.x) + shape->hi.x + pad, yHi, std::max(from.z, now.z) + shape->hi.y + pad);
    near_.clear();
    world.overlapSolids(lo, hi, static_cast<unsigned>(solidLayers), near_);
    outlines_.clear();
    centres_.clear();
    for (const SolidShape& s : near_) {
        if (under(&s.collider->transform(), t) || !physics::isStaticSolid(*s.collider)) continue;
        if (auto cut = detail::cutAt({s.shape, s.pos, s.rot, s.half}, yLo, yHi)) {
            outlines_.push_back(*cut);
            centres_.emplace_back(s.pos.x, s.pos.z);
        }
    }
    if (outlines_.empty()) {
        followed_ = true;
        lastParent_ = parent;
        lastLocal_ = t.localPosition();
        return;
    }
    pushed_.assign(outlines_.size(), 0);

    Point2 at(from.x, from.z);
    const Point2 stepMove = move / double(slices);
    const Point2 back = length > 0 ? -move / length : Point2(0);
    bool moved = false;
    // The pushes of every solid at `at`, in turn, for a round; whether any pushed.
    auto pushRound = [&] {
        bool pushed = false;
        for (std::size_t k = 0; k < outlines_.size(); ++k) {
            Point2 away = length > 0 ? back : at - centres_[k];
            if (auto m = detail::pushOut(detail::shifted(*shape, at), outlines_[k], away)) {
                at += *m;
                pushed = moved = true;
                pushed_[k] = 1;
            }
        }
        return pushed;
    };
    for (int i = 0; i < slices; ++i) {
        const Point2 before = at;
        at += stepMove;
        bool clear = false;
        for (int round = 0; round < kRounds && !clear; ++round)
            clear = !pushRound();
        // Squeezed into a point narrower than the rounds can settle (a sharp wedge): this
        // slice goes no further than where the last one ended.
        if (!clear && pushRound()) at = before;
    }
    touching = static_cast<int>(std::count(pushed_.begin(), pushed_.end(), 1));
    // Untouched, the object stays exactly where its movers put it.
    if (moved) t.setPosition(Vec3(float(at.x), now.y, float(at.y)));
    followed_ = true;
    lastParent_ = parent;
    lastLocal_ = t.localPosition();
}

void CharacterBody::reflect(TypeBuilder<CharacterBody>& t) {
    t.module("engine")
        .summary("keeps its collider out of the still world's solids, sliding along walls")
        .setting("stepHeight", &CharacterBody::stepHeight)
        .nonNegative()
        .setting("solidLayers", &CharacterBody::solidLayers)
        .setting("teleportDistance", &CharacterBody::teleportDistance)
        .nonNegative()
        .state("touching", &CharacterBody::touching);
}

void PhysicsWorld::addCharacter(CharacterBody* b) {
    if (std::find(characters_.begin(), characters_.end(), b) == characters_.end()) characters_.push_back(b);
}

void PhysicsWorld::removeCharacter(CharacterBody* b) {
    std::erase(characters_, b);
}

void PhysicsWorld::moveCharacters() {
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        CharacterBody* b = characters_[i];
        if (!b->started() || !b->enabled()) continue;
        const GameObject& o = b->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        b->pushOut(*this);
    }
}

} // namespace wf
