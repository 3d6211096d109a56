// Contacts stay exact while a crowd of colliders moves, turns, grows, switches, hides and
// changes parents at random: every step's reports are checked against a separate exact
// overlap test of every pair.
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <random>
#include <set>

namespace wf {
namespace {
// Drives a crowd of random colliders through many frames and compares the engine's trigger
// callbacks with overlaps worked out separately. Recorder components on the objects append each
// callback to one shared list, which the test empties before every step so that it holds that
// step's reports alone. After the step, the live colliders are copied into plain world-space
// solids, and each pair with a trigger in it is sorted by signed gap into touching, apart or too
// close to call. The reports must agree with that sorting and with the contacts carried over from
// the frame before.
struct Report {
    char kind; // e(nter), s(tay), x(exit)
    std::string self, other;
};
std::vector<Report> gReports;
} // namespace

// Each side records itself as `self`, so one contact between two recorders shows up as two reports
// in opposite orders.
class ContactRecorder : public Component {
    WF_COMPONENT(ContactRecorder)
  public:
    void onTriggerEnter(Collider& o) override {
        gReports.push_back({'e', gameObject().id, o.gameObject().id});
    }
    void onTriggerStay(Collider& o) override {
        gReports.push_back({'s', gameObject().id, o.gameObject().id});
    }
    void onTriggerExit(Collider& o) override {
        gReports.push_back({'x', gameObject().id, o.gameObject().id});
    }
};
void ContactRecorder::reflect(TypeBuilder<ContactRecorder>&) {}

namespace {
// Runs during static initialisation, so the type is known before a scene text names it; the comma
// expression only gives the initialiser a value.
[[maybe_unused]] const bool registered = (registerType<ContactRecorder>(Registry::get()), true);

using test::TestGame;
using DirectedPairs = std::set<std::pair<std::string, std::string>>;

// The reference: the signed gap between two colliders (negative: overlapping), from plain
// geometry with no broadphase and no Bullet.
struct Solid {
    Collider::Shape shape;
    // World-space centre; the columns of `r` are the solid's world axes, and the sizes below
    // already include scale.
    Vec3 c;
    glm::mat3 r;
    Vec3 half; // box half sizes
    // `halfSegment` runs from the centre to either end of a capsule's core, without the round
    // caps. Fields a shape doesn't use stay zero, which `bound` relies on.
    float radius = 0, halfSegment = 0;
    bool trigger;
};

Solid solidOf(const Collider& col) {
    const Transform& t = col.transform();
    // The test sets negative Z scales, and sizes need the magnitude.
    Vec3 s = glm::abs(t.lossyScale());
    Solid o{col.shape(),    t.transformPoint(col.center()), glm::mat3_cast(t.rotation()), Vec3(0), 0, 0,
            col.isTrigger()};
    if (auto* b = dynamic_cast<const BoxCollider*>(&col)) o.half = b->size() * s * 0.5f;
    if (auto* sp = dynamic_cast<const SphereCollider*>(&col))
        o.radius = sp->radius() * std::max({s.x, s.y, s.z});
    if (auto* cp = dynamic_cast<const CapsuleCollider*>(&col)) {
        o.radius = cp->radius() * std::max(s.x, s.z);
        // The height includes both caps. Height 2 with radius 0.4 at scale 1 leaves 1 - 0.4 = 0.6;
        // height 0.6 would give -0.1, so it is clamped to 0 and the capsule becomes a sphere.
        o.halfSegment = std::max(0.0f, cp->height() * s.y * 0.5f - o.radius);
    }
    return o;
}

// Gives 0 for a point inside the box, never a negative depth. The transpose undoes the rotation:
// with half sizes of 1, a local point (2, 0.5, 0) exceeds the box by (1, 0, 0), so the distance is
// 1.
float pointToBox(const Vec3& p, const Solid& box) {
    Vec3 q = glm::transpose(box.r) * (p - box.c);
    return glm::length(glm::max(glm::abs(q) - box.half, Vec3(0)));
}

Vec3 segmentPoint(const Solid& cap, float s) {
    return cap.c + cap.r[1] * (cap.halfSegment * s);
}

float pointToSegment(const Vec3& p, const Solid& cap) {
    Vec3 a = segmentPoint(cap, -1), b = segmentPoint(cap, 1), ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule whose segment has shrunk to a point has zero length; the test avoids dividing 0 by
    // 0.
    float s = len2 > 0 ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * s));
}

// The core distance of `x` to a point, for spheres and capsules (whose cores are a point
// and a segment) and boxes.
float pointToCore(const Vec3& p, const Solid& x) {
    switch (x.shape) {
    case Collider::Shape::Box:
        return pointToBox(p, x);
    case Collider::Shape::Sphere:
        return glm::length(p - x.c);
    case Collider::Shape::Capsule:
        return pointToSegment(p, x);
    }
    return 0;
}

// Separating axis test over the 3 face normals of each box and the 9 cross products of their
// edges. The largest gap wins, since one axis with a positive gap proves the boxes apart. Unit
// cubes lined up with centres 3 apart on X give 3 - 0.5 - 0.5 = 2 on that axis.
float boxGap(const Solid& a, const Solid& b) {
    Vec3 d = b.c - a.c;
    float gap = -1e30f;
    auto axis = [&](Vec3 l) {
        float len = glm::length(l);
        // Parallel edges have a cross product near zero, which can't be normalised; the face
        // normals cover that case.
        if (len < 1e-6f) return;
        l /= len;
        float pa = 0, pb = 0;
        for (int i = 0; i < 3; ++i) {
            pa += a.half[i] * std::abs(glm::dot(a.r[i], l));
            pb += b.half[i] * std::abs(glm::dot(b.r[i], l));
        }
        gap = std::max(gap, std::abs(glm::dot(d, l)) - pa - pb);
    };
    for (int i = 0; i < 3; ++i) {
        axis(a.r[i]);
        axis(b.r[i]);
        for (int j = 0; j < 3; ++j)
            axis(glm::cross(a.r[i], b.r[j]));
    }
    return gap; // a lower bound of the distance when apart: enough to tell
}

float gap(const Solid& a, const Solid& b) {
    if (a.shape == Collider::Shape::Box && b.shape == Collider::Shape::Box) return boxGap(a, b);
    // `round` is a sphere or capsule from here on, as two boxes have already returned. The next
    // line finds the other one by address, so both must stay references.
    const Solid& round = a.shape == Collider::Shape::Box ? b : a;
    const Solid& other = &round == &a ? b : a;
    float rOther = other.shape == Collider::Shape::Box ? 0 : other.radius;
    if (round.shape == Collider::Shape::Sphere) return pointToCore(round.c, other) - round.radius - rOther;
    // A capsule: the distance from its segment is convex along it.
    float lo = -1, hi = 1;
    // Ternary search: each pass keeps two thirds of the range, so 80 passes shrink it below float
    // precision. Equal distances, as on a stretch inside a box, can drop either end, because a
    // minimum remains in what is kept.
    for (int i = 0; i < 80; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (pointToCore(segmentPoint(round, m1), other) < pointToCore(segmentPoint(round, m2), other))
            hi = m2;
        else
            lo = m1;
    }
    return pointToCore(segmentPoint(round, (lo + hi) / 2), other) - round.radius - rOther;
}

// Radius of a sphere about the centre that holds the whole solid: half sizes (1, 2, 2) give 3.
float bound(const Solid& s) {
    return glm::length(s.half) + s.radius + s.halfSegment;
}

constexpr float kUndecided = 5e-3f; // closer to touching than this: either answer is right

// Both orders of each pair are stored, to match reports made from either side.
struct Reference {
    DirectedPairs touching, undecided;
};

Reference reference(TestGame& g, int n) {
    std::vector<std::pair<std::string, Solid>> live;
    for (int i = 0; i < n; ++i) {
        GameObject* o = g.obj("o" + std::to_string(i));
        Collider* c = o->getComponent<Collider>();
        // Colliders that are not live are left out, so a stay reported for one counts as a
        // failure.
        if (c->live()) live.emplace_back(o->id, solidOf(*c));
    }
    Reference r;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const Solid &a = live[i].second, &b = live[j].second;
            if (!a.trigger && !b.trigger) continue;
            // Cheap rejection before the exact test; the slack of 1 is far above `kUndecided`, so
            // no close pair is lost.
            if (glm::length(a.c - b.c) > bound(a) + bound(b) + 1) continue;
            float d = gap(a, b);
            DirectedPairs& into = std::abs(d) < kUndecided ? r.undecided : r.touching;
            // A gap of -0.2 is touching, 0.003 is undecided and 0.2 is dropped here.
            if (std::abs(d) >= kUndecided && d > 0) continue;
            into.insert({live[i].first, live[j].first});
            into.insert({live[j].first, live[i].first});
        }
    return r;
}

std::string sceneText(int n, const std::vector<std::string>& shapes, std::mt19937& rng) {
    std::uniform_real_distribution<float> x(0, 12), y(0, 4), angle(0, 360), size(0.3f, 1.6f), u(0, 1);
    std::string s = "objects:\n";
    auto v = [](float a, float b, float c) {
        return "[" + std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c) + "]";
    };
    for (int i = 0; i < n; ++i) {
        // Shapes take turns while every fourth object is a trigger, so in a mix of two the
        // triggers all have the first shape; the mix of three gives triggers of each shape.
        const std::string& shape = shapes[i % shapes.size()];
        std::string fields = shape == "BoxCollider"      ? "size: " + v(size(rng), size(rng), size(rng))
                             : shape == "SphereCollider" ? "radius: " + std::to_string(size(rng) * 0.5f)
                                                         : "radius: " + std::to_string(size(rng) * 0.4f) +
                                                               ", height: " + std::to_string(size(rng) * 2);
        s += "  - id: o" + std::to_string(i) + "\n    name: o" + std::to_string(i) +
             "\n    position: " + v(x(rng), y(rng), x(rng)) +
             "\n    rotation: " + v(angle(rng), angle(rng), angle(rng)) +
             "\n    scale: " + v(0.6f + u(rng), 0.6f + u(rng), 0.6f + u(rng)) +
             "\n    components:\n      - {type: " + shape + ", " + fields +
             ", isTrigger: " + (i % 4 == 0 ? "true" : "false") + "}\n      - {type: ContactRecorder}\n";
    }
    return s;
}

TEST(ContactExactness, ReportsMatchAnExactTestOfEveryPairThroughRandomChanges) {
    const std::vector<std::vector<std::string>> mixes = {
        {"BoxCollider", "SphereCollider"},
        {"CapsuleCollider", "SphereCollider"},
        {"CapsuleCollider", "BoxCollider"},
        {"BoxCollider", "SphereCollider", "CapsuleCollider"},
    };
    constexpr int n = 160;
    for (std::size_t m = 0; m < mixes.size(); ++m) {
        SCOPED_TRACE("mix " + std::to_string(m));
        // The same generator builds the scene and then drives the changes, so an extra draw
        // anywhere alters everything after it.
        std::mt19937 rng(static_cast<unsigned>(100 + m));
        TestGame g({{"Main", sceneText(n, mixes[m], rng)}});
        ASSERT_TRUE(g.ok());
        gReports.clear();
        g.run(1); // everything starts
        // Pairs in contact at the end of the previous step, seeded here from the first step's
        // reports.
        DirectedPairs before;
        for (const Report& r : gReports)
            before.insert({r.self, r.other});
        std::uniform_int_distribution<int> pick(0, n - 1);
        struct Restore {
            int frame;
            GameObject* object;
            bool activate;
        };
        std::vector<Restore> restore;
        std::uniform_real_distribution<float> x(0, 12), y(0, 4), step(-0.3f, 0.3f), angle(0, 360), u(0, 1);
        for (int frame = 0; frame < 80; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            gReports.clear();
            g.step([&] {
                std::set<int> used;
                // Picks an object not yet used this frame, so none is picked for two changes at
                // once. It loops until it finds one, so the picks per frame must stay well below
                // `n`: the loops here take at most 32 + 8 + 4 + 4 + 4 + 4 = 56, besides the
                // restores.
                auto fresh = [&] {
                    int i;
                    do
                        i = pick(rng);
                    while (!used.insert(i).second);
                    return g.obj("o" + std::to_string(i));
                };
                for (int k = 0; k < n / 5; ++k) {
                    Transform& t = fresh()->transform();
                    // Four in five moves are small and tend to keep contacts going; the rest jump
                    // anywhere, to start and end them.
                    t.setPosition(u(rng) < 0.8f ? t.position() + Vec3(step(rng), step(rng), step(rng))
                                                : Vec3(x(rng), y(rng), x(rng)));
                }
                for (int k = 0; k < n / 20; ++k)
                    fresh()->transform().setEulerAngles({angle(rng), angle(rng), angle(rng)});
                for (int k = 0; k < n / 40; ++k)
                    fresh()->transform().setLocalScale({0.5f + u(rng), 0.5f + u(rng), -0.5f - u(rng)});
                // Switched off for a few frames at a time, so that most stay in play.
                for (int k = 0; k < n / 40; ++k) {
                    GameObject* o = fresh();
                    Collider* c = o->getComponent<Collider>();
                    c->setEnabled(false);
                    restore.push_back({frame + 3, o, false});
                }
                for (int k = 0; k < n / 40; ++k) {
                    GameObject* o = fresh();
                    o->setActive(false);
                    restore.push_back({frame + 2, o, true});
                }
                // The frame is tested first because `insert` marks the object as used. The number
                // comes from the id: "o42" gives 42.
                for (auto it = restore.begin(); it != restore.end();)
                    if (it->frame == frame && used.insert(std::stoi(it->object->id.substr(1))).second) {
                        if (it->activate)
                            it->object->setActive(true);
                        else
                            it->object->getComponent<Collider>()->setEnabled(true);
                        it = restore.erase(it);
                    } else {
                        if (it->frame <= frame) ++it->frame; // its object was busy: next frame
                        ++it;
                    }
                for (int k = 0; k < n / 80; ++k) {
                    GameObject* o = fresh();
                    // The second pick can't return `o`, so no object becomes its own parent.
                    GameObject* p = u(rng) < 0.5f ? nullptr : fresh();
                    o->transform().setParent(p ? &p->transform() : nullptr, true);
                }
            });
            Reference want = reference(g, n);
            DirectedPairs now, entered; // stays, entries
            for (const Report& r : gReports) {
                std::pair<std::string, std::string> key{r.self, r.other};
                if (r.kind == 'x') {
                    EXPECT_TRUE(before.count(key)) << "exit without contact: " << r.self << " " << r.other;
                    // An undecided pair may exit, but only if it was in contact before.
                    EXPECT_FALSE(want.touching.count(key))
                        << "exit while touching: " << r.self << " " << r.other;
                    continue;
                }
                if (r.kind == 'e') {
                    EXPECT_TRUE(entered.insert(key).second) << "entered twice: " << r.self << " " << r.other;
                    // Reports are read in the order they arrived, so `now` holds the pair already
                    // if its stay came first.
                    EXPECT_FALSE(now.count(key)) << "entry after its stay: " << r.self << " " << r.other;
                    continue;
                }
                EXPECT_TRUE(now.insert(key).second) << "stayed twice: " << r.self << " " << r.other;
                if (!want.undecided.count(key)) {
                    EXPECT_TRUE(before.count(key) || entered.count(key))
                        << "stay without entry: " << r.self << " " << r.other;
                }
            }
            for (const auto& p : entered)
                EXPECT_TRUE(now.count(p)) << "entry without its stay: " << p.first << " " << p.second;
            // Undecided pairs are not in `touching`, so leaving one out is accepted.
            for (const auto& p : want.touching)
                EXPECT_TRUE(now.count(p)) << "missed: " << p.first << " " << p.second;
            for (const auto& p : now)
                EXPECT_TRUE(want.touching.count(p) || want.undecided.count(p))
                    << "not touching: " << p.first << " " << p.second;
            for (const auto& p : entered)
                if (!want.undecided.count(p)) {
                    EXPECT_FALSE(before.count(p)) << "entered again: " << p.first << " " << p.second;
                }
            // Stays alone are enough, as each entry was required to have one in the same step.
            before = now;
            // Later frames build on `before`, so one wrong frame would set off misleading failures
            // in the next.
            if (HasFailure()) return;
        }
    }
}

} // namespace
} // namespace wf
