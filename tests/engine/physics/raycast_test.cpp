// Ray casts: nearest hit, layer masks, trigger volumes per the project setting, the rigid
// body's owner, exact shapes under rotation and scale, and unlimited length.
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace wf {
namespace {

using test::TestGame;

Ray alongZ(Vec3 origin = {0, 0, 0}) {
    return {origin, {0, 0, 1}};
}

std::string hitName(const std::optional<RayHit>& h) {
    return h ? h->collider->gameObject().name : "none";
}

// Boxes of size 1 on the Z axis at z = 5 (layer 3), 10 (a trigger) and 15.
const char* kRow = R"(
objects:
  - name: Near
    layer: 3
    position: [0, 0, 5]
    components:
      - {type: BoxCollider}
  - name: Middle
    position: [0, 0, 10]
    components:
      - {type: BoxCollider, isTrigger: true}
  - name: Far
    position: [0, 0, 15]
    components:
      - {type: BoxCollider}
)";

TEST(Raycast, NearestHitWithItsPointNormalAndDistance) {
    TestGame g({{"Main", kRow}});
    g.run(1);
    auto h = physics::raycast(alongZ());
    ASSERT_TRUE(h);
    EXPECT_EQ(hitName(h), "Near");
    EXPECT_NEAR(h->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(h->point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(h->normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(h->object, g.obj("Near"));
    // From behind, the far one is nearest.
    auto back = physics::raycast({{0, 0, 30}, {0, 0, -1}});
    EXPECT_EQ(hitName(back), "Far");
    EXPECT_NEAR(back->distance, 14.5f, 1e-4f);
}

TEST(Raycast, LayersOutsideTheMaskNeitherReceiveNorBlock) {
    TestGame g({{"Main", kRow}});
    g.run(1);
    struct Case {
        unsigned mask;
        const char* hit;
    } cases[] = {{~0u, "Near"}, {1u << 3, "Near"}, {1u << 0, "Middle"}, {1u << 5, "none"}, {0, "none"}};
    for (const Case& c : cases)
        EXPECT_EQ(hitName(physics::raycast(alongZ(), c.mask)), c.hit) << c.mask;
}

TEST(Raycast, TriggerVolumesCountOnlyWhenTheProjectSaysSo) {
    for (bool hitTriggers : {true, false}) {
        TestGame g({{"Main", kRow}}, std::string("queriesHitTriggers: ") + (hitTriggers ? "true" : "false"));
        g.run(1);
        EXPECT_EQ(hitName(physics::raycast(alongZ(), 1u << 0)), hitTriggers ? "Middle" : "Far")
            << hitTriggers;
    }
}

TEST(Raycast, ReportsTheObjectCarryingTheRigidBody) {
    TestGame g({{"Main", R"(
objects:
  - name: Cart
    components:
      - {type: Rigidbody}
    children:
      - name: Crate
        position: [0, 0, 5]
        components:
          - {type: BoxCollider}
  - name: Post
    position: [3, 0, 5]
    components:
      - {type: BoxCollider}
)"}});
    g.run(1);
    auto h = physics::raycast(alongZ());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->collider->gameObject().name, "Crate");
    EXPECT_EQ(h->object, g.obj("Cart"));
    auto post = physics::raycast(alongZ({3, 0, 0}));
    ASSERT_TRUE(post);
    EXPECT_EQ(post->object, g.obj("Post"));
}

TEST(Raycast, SwitchedOffOrHiddenCollidersAreNotHitAtOnce) {
    TestGame g({{"Main", kRow}});
    g.run(1);
    // No physics step in between: the query sees the change itself.
    g.comp<BoxCollider>("Near")->setEnabled(false);
    EXPECT_EQ(hitName(physics::raycast(alongZ())), "Middle");
    g.obj("Middle")->setActive(false);
    EXPECT_EQ(hitName(physics::raycast(alongZ())), "Far");
    g.obj("Far")->transform().setPosition({0, 5, 15});
    EXPECT_EQ(hitName(physics::raycast(alongZ())), "none");
    g.comp<BoxCollider>("Near")->setEnabled(true);
    EXPECT_EQ(hitName(physics::raycast(alongZ())), "Near");
}

TEST(Raycast, ShapesAreExactUnderRotationAndScale) {
    const char* kTurned = "    position: [0, 0, 10]\n    rotation: [0, 45, 0]\n    components: [{type: "
                          "BoxCollider, size: [2, 2, 2]}]";
    const Vec3 kDiagonal = glm::normalize(Vec3(1, 0, -1));
    struct Case {
        const char* what;
        const char* object; // an object entry's lines
        Vec3 origin;
        float distance; // < 0: a miss
        Vec3 direction{0, 0, 1};
    } cases[] = {
        {"scaled box",
         "    position: [0, 0, 10]\n    scale: [1, 1, 4]\n    components: [{type: BoxCollider}]",
         {0, 0, 0},
         8},
        {"box size and scale multiply",
         "    position: [0, 0, 10]\n    scale: [1, 1, 2]\n    components: [{type: BoxCollider, size: [1, 1, "
         "3]}]",
         {0, 0, 0},
         7},
        {"box turned 45 degrees meets the ray at its edge",
         "    position: [0, 0, 10]\n    rotation: [0, 45, 0]\n    components: [{type: BoxCollider, size: [2, "
         "2, 2]}]",
         {0, 0, 0},
         10 - std::sqrt(2.0f)},
        // Parallel to the turned box's faces: x + z stays 1.2 (inside) or 1.6 (outside, though
        // within its bounds).
        {"turned box along its face", kTurned, {0.6f - 7.0710678f, 0, 10.6f + 7.0710678f}, 9, kDiagonal},
        {"turned box misses where its bounds would not",
         kTurned,
         {0.8f - 7.0710678f, 0, 10.8f + 7.0710678f},
         -1,
         kDiagonal},
        {"long box turned across the ray",
         "    position: [3, 0, 10]\n    rotation: [0, 90, 0]\n    components: [{type: BoxCollider, size: [8, "
         "1, 1]}]",
         {3, 0, 0},
         6},
        {"long box turned away from the ray",
         "    position: [3, 0, 10]\n    rotation: [0, 90, 0]\n    components: [{type: BoxCollider, size: [8, "
         "1, 1]}]",
         {6, 0, 0},
         -1},
        {"sphere",
         "    position: [0, 0, 10]\n    components: [{type: SphereCollider, radius: 2}]",
         {0, 0, 0},
         8},
        {"sphere off centre",
         "    position: [0, 0, 10]\n    components: [{type: SphereCollider, radius: 2}]",
         {0, std::sqrt(3.0f), 0},
         9},
        {"sphere takes the largest scale",
         "    position: [0, 0, 10]\n    scale: [1, -3, 1]\n    components: [{type: SphereCollider, radius: "
         "1}]",
         {0, 0, 0},
         7},
        {"capsule side",
         "    position: [0, 0, 10]\n    components: [{type: CapsuleCollider, radius: 1, height: 4}]",
         {0, 0.5f, 0},
         9},
        {"capsule cap",
         "    position: [0, 0, 10]\n    components: [{type: CapsuleCollider, radius: 1, height: 4}]",
         {0, 1.5f, 0},
         10 - std::sqrt(0.75f)},
        {"capsule above its cap",
         "    position: [0, 0, 10]\n    components: [{type: CapsuleCollider, radius: 1, height: 4}]",
         {0, 3.05f, 0},
         -1},
        {"capsule lying along Z",
         "    position: [0, 0, 10]\n    rotation: [90, 0, 0]\n    components: [{type: CapsuleCollider, "
         "radius: 1, "
         "height: 6}]",
         {0, 0, 0},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g({{"Main", std::string("objects:\n  - name: Target\n") + c.object + "\n"}});
        ASSERT_TRUE(g.ok());
        g.run(1);
        auto h = physics::raycast({c.origin, c.direction});
        if (c.distance < 0) {
            EXPECT_FALSE(h);
        } else {
            ASSERT_TRUE(h);
            EXPECT_NEAR(h->distance, c.distance, 1e-3f);
        }
    }
}

TEST(Raycast, AColliderThatHoldsTheOriginIsPassedThrough) {
    TestGame g({{"Main", R"(
objects:
  - name: Room
    components:
      - {type: SphereCollider, radius: 50, isTrigger: true}
  - name: Wall
    components:
      - {type: BoxCollider, size: [100, 100, 0.5]}
  - name: Target
    position: [0, 0, 20]
    components:
      - {type: CapsuleCollider}
)"}});
    g.run(1);
    EXPECT_EQ(hitName(physics::raycast(alongZ({0, 0, 0.1f}))), "Target");
}

TEST(Raycast, HasNoLengthLimit) {
    TestGame g({{"Main", R"(
objects:
  - name: Moon
    position: [0, 0, 40000]
    components:
      - {type: SphereCollider, radius: 100}
)"}});
    g.run(1);
    auto h = physics::raycast(alongZ());
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->distance, 39900, 0.05f);
}

TEST(Raycast, NearestWinsAmongThousands) {
    // A 20 x 20 x 20 lattice of spheres; rays along each axis from outside meet the first
    // layer, rays between them pass through.
    std::string scene = "objects:\n";
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            for (int z = 0; z < 20; ++z)
                scene += "  - {name: S" + std::to_string(x) + "_" + std::to_string(y) + "_" +
                         std::to_string(z) + ", position: [" + std::to_string(x * 3) + ", " +
                         std::to_string(y * 3) + ", " + std::to_string(z * 3) +
                         "], components: [{type: SphereCollider, radius: 1}]}\n";
    TestGame g({{"Main", scene}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    auto h = physics::raycast({{6, 9, -10}, {0, 0, 1}});
    EXPECT_EQ(hitName(h), "S2_3_0");
    EXPECT_NEAR(h->distance, 9, 1e-4f);
    h = physics::raycast({{200, 57, 12}, {-1, 0, 0}});
    EXPECT_EQ(hitName(h), "S19_19_4");
    EXPECT_NEAR(h->distance, 200 - 57 - 1, 1e-3f);
    EXPECT_FALSE(physics::raycast({{1.5f, 1.5f, -10}, {0, 0, 1}}));
}

// A solid crate of 2 x 2 x 2 at z = 10, nudged once so that its tree box grows round it.
Transform& nudgedCrate(TestGame& g) {
    g.run(1);
    Transform& t = g.obj("Crate")->transform();
    t.setPosition({0.01f, 0, 10});
    g.run(1);
    return t;
}
const char* const kCrate = "objects:\n  - name: Crate\n    position: [0, 0, 10]\n    components: [{type: "
                           "BoxCollider, size: [2, 2, 2]}]\n";

TEST(Raycast, QueriesSeeABoxTurnedInsideItsTreeBox) {
    // As above: the nudge grows the tree box, the turn stays inside it; rays and box
    // queries must still meet the turned corners (x up to 1.42), not the bounds of before.
    TestGame g({{"Main", kCrate}});
    Transform& t = nudgedCrate(g);
    t.rotateBy(angleAxis(45, kUp), true);
    auto h = physics::raycast(alongZ({1.2f, 0, 0}));
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->distance, 10 - (std::sqrt(2.0f) + 0.01f - 1.2f), 1e-4f);
    std::vector<SolidShape> near;
    g.engine().physics().overlapSolids({1.3f, -0.1f, 9.9f}, {1.4f, 0.1f, 10.1f}, ~0u, near);
    EXPECT_EQ(near.size(), 1u);
}

TEST(Raycast, ATurnOnTheSpotAndASwitchOrNewSizeInOneFrameBothCount) {
    // A turn on the spot is taken as the transform changes, anything else at the next look:
    // a switch before or after the turn, and a size set before it, must count all the same.
    for (bool turnFirst : {true, false}) {
        TestGame g({{"Main", kCrate}});
        Transform& t = nudgedCrate(g);
        auto* box = g.comp<BoxCollider>("Crate");
        if (turnFirst) t.rotateBy(angleAxis(45, kUp), true);
        box->setEnabled(false);
        if (!turnFirst) t.rotateBy(angleAxis(45, kUp), true);
        EXPECT_FALSE(physics::raycast(alongZ())) << turnFirst;
        box->setEnabled(true);
        auto h = physics::raycast(alongZ({1.2f, 0, 0}));
        ASSERT_TRUE(h) << turnFirst;
        EXPECT_NEAR(h->distance, 10 - (std::sqrt(2.0f) + 0.01f - 1.2f), 1e-4f) << turnFirst;
    }
    TestGame g({{"Main", kCrate}});
    Transform& t = nudgedCrate(g);
    g.comp<BoxCollider>("Crate")->setSize({6, 2, 2});
    t.rotateBy(angleAxis(90, kUp), true); // its long side now along Z
    auto h = physics::raycast(alongZ());
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->distance, 7, 1e-4f);
}

TEST(Raycast, ASettingChangedOnATurningColliderCountsAtOnce) {
    // A turn of the object alone reads none of a centred collider's settings: a change must
    // reach the world through its setter, with a turn after it in the frame or none. Each
    // collider is nudged first (so a box's turns take the short way), turned a quarter, changed
    // or not, and turned another quarter; the ray runs along Z at z = 0.
    struct Case {
        const char* collider;
        std::string setting; // "" for none
        Vec3 value;          // the new setting (a radius or height in x)
        Vec3 origin;
        float distance; // to the hit
    };
    const char* const kBox = "{type: BoxCollider, size: [2, 2, 2]}";
    const char* const kCapsule = "{type: CapsuleCollider, radius: 1, height: 4}";
    const Case cases[] = {
        {kBox, "size", {2, 2, 6}, {0, 0, 0}, 7},
        {kBox, "center", {0, 0, -3}, {0, 0, 0}, 12}, // turned half round
        {"{type: SphereCollider, radius: 1}", "radius", {3, 0, 0}, {0, 0, 0}, 7},
        {kCapsule, "radius", {2, 0, 0}, {0, 0, 0}, 8},
        {kCapsule, "height", {8, 0, 0}, {0, 2.5f, 0}, 9},
        // No change: a collider off its object's centre goes round with the turns.
        {"{type: BoxCollider, size: [2, 2, 2], center: [3, 0, 0]}", "", {}, {-3, 0, 0}, 9},
    };
    auto change = [](Collider& c, const Case& k) {
        if (k.setting == "center") c.setCenter(k.value);
        if (auto* b = dynamic_cast<BoxCollider*>(&c); b && k.setting == "size") b->setSize(k.value);
        if (auto* s = dynamic_cast<SphereCollider*>(&c); s && k.setting == "radius") s->setRadius(k.value.x);
        if (auto* p = dynamic_cast<CapsuleCollider*>(&c)) {
            if (k.setting == "radius") p->setRadius(k.value.x);
            if (k.setting == "height") p->setHeight(k.value.x);
        }
    };
    for (const Case& k : cases)
        for (bool turnAfter : {true, false}) {
            const std::string scene = std::string("objects:\n  - name: Crate\n    position: [0, 0, 10]\n"
                                                  "    components: [") +
                                      k.collider + "]\n";
            TestGame g({{"Main", scene}});
            Transform& t = nudgedCrate(g);
            auto& c = *g.obj("Crate")->getComponent<Collider>();
            t.rotateBy(angleAxis(90, kUp), true);
            if (turnAfter) change(c, k);
            t.rotateBy(angleAxis(90, kUp), true);
            if (!turnAfter) change(c, k);
            auto h = physics::raycast({k.origin, {0, 0, 1}});
            ASSERT_TRUE(h) << k.collider << " " << k.setting << " " << turnAfter;
            EXPECT_NEAR(h->distance, k.distance, 1e-3f) << k.collider << " " << k.setting << " " << turnAfter;
        }
}

TEST(Raycast, ABoxTurnedToARotationThatIsNotFiniteLeavesUntilItTurnsBack) {
    // Nothing is near the crate, so its turns take the short way; a rotation that is not a
    // number must still take it out of the world rather than leave it there with no bounds.
    TestGame g({{"Main", kCrate}});
    Transform& t = nudgedCrate(g);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    t.setRotation(Quat(nan, nan, nan, nan));
    g.run(1);
    EXPECT_FALSE(physics::raycast(alongZ({0, 0, 0})));
    t.setRotation(Quat(1, 0, 0, 0));
    g.run(1);
    EXPECT_TRUE(physics::raycast(alongZ({0, 0, 0})));
}

} // namespace
} // namespace wf
