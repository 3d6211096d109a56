// Character bodies: pushed sideways out of the still world's solids after the movers of each
// physics step, sliding along walls, out of corners, never through a thin wall at speed;
// floors, steps, triggers, moving bodies and other characters left alone; scenes without one
// exactly as before.
#include "engine/core/world.h"
#include "engine/physics/character_body.h"
#include "engine/physics/physics.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace wf {
namespace {

using test::TestGame;

// A walker (a capsule 1 across and 2 tall, its feet at y = 0) moved by its velocity, with
// or without a body, among the solids of `world` (objects in the scene's list form).
std::string walker(Vec3 velocity, bool body = true, const std::string& world = "", Vec3 at = {0, 1, 0}) {
    std::string s = "objects:\n  - name: Walker\n    position: [" + std::to_string(at.x) + ", " +
                    std::to_string(at.y) + ", " + std::to_string(at.z) +
                    "]\n    components:\n      - {type: CapsuleCollider, radius: 0.5, height: 2}\n"
                    "      - {type: Rigidbody, velocity: [" +
                    std::to_string(velocity.x) + ", " + std::to_string(velocity.y) + ", " +
                    std::to_string(velocity.z) + "]}\n";
    if (body) s += "      - {type: CharacterBody}\n";
    return s + world;
}

// A wall along x, its near face at z = 2 (0.2 thick, 3 tall, 40 long).
const char* kWallNorth = R"(
  - name: WallNorth
    position: [0, 1.5, 2.1]
    components:
      - {type: BoxCollider, size: [40, 3, 0.2]}
)";
// A wall along z, its near face at x = 2.
const char* kWallEast = R"(
  - name: WallEast
    position: [2.1, 1.5, 0]
    components:
      - {type: BoxCollider, size: [0.2, 3, 40]}
)";

Vec3 at(TestGame& g, const char* id = "Walker") {
    return g.obj(id)->transform().position();
}

TEST(CharacterBody, SlidesAlongAWallInsteadOfStopping) {
    // North-east at 45 degrees into a wall facing south: the northward part is taken back,
    // the eastward part goes on at full speed.
    TestGame g({{"Main", walker({2, 0, 2}, true, kWallNorth)}});
    ASSERT_TRUE(g.ok());
    g.run(100); // 100 physics steps of 0.02 s
    Vec3 p = at(g);
    EXPECT_NEAR(p.z, 1.5f, 1e-3f); // touching the wall's face with its radius
    EXPECT_NEAR(p.x, 4.0f, 0.05f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f); // heights are never changed
    EXPECT_EQ(g.comp<CharacterBody>("Walker")->touching, 1);
}

TEST(CharacterBody, AWallTurnedAnyWayAboutTheUpAxisHolds) {
    // Walking north into a long slab turned by `yaw`: the walker ends on the slab's south
    // side, touching it, having slid along it as far as its steps went along it.
    for (float yaw : {0.0f, 30.0f, 45.0f, 60.0f, -50.0f}) {
        TestGame g({{"Main", walker({0, 0, 3}, true, R"(
  - name: Slab
    position: [0, 1.5, 3]
    rotation: [0, )" + std::to_string(yaw) + R"(, 0]
    components:
      - {type: BoxCollider, size: [60, 3, 0.3]}
)")}});
        g.run(100);
        Vec3 p = at(g);
        float a = glm::radians(yaw);
        Vec3 face(-std::sin(a), 0, -std::cos(a)); // the slab's side toward the start
        EXPECT_NEAR(glm::dot(p - Vec3(0, 1, 3), face), 0.15f + 0.5f, 1e-3f) << yaw;
        // Only the part of each step into the slab is taken back: the part along it stays,
        // 6 units north's worth from a start 3 units south of the slab's middle.
        Vec3 along(std::cos(a), 0, -std::sin(a));
        EXPECT_NEAR(glm::dot(p - Vec3(0, 1, 3), along), -3 * std::sin(a), 1e-3f) << yaw;
    }
}

TEST(CharacterBody, ACornerHoldsItOutOfBothWalls) {
    TestGame g({{"Main", walker({3, 0, 3}, true, std::string(kWallNorth) + kWallEast)}});
    g.run(151);
    Vec3 p = at(g);
    EXPECT_NEAR(p.x, 1.5f, 1e-3f);
    EXPECT_NEAR(p.z, 1.5f, 1e-3f);
    EXPECT_EQ(g.comp<CharacterBody>("Walker")->touching, 2);
}

TEST(CharacterBody, ANarrowWedgeHoldsItOutOfBothSides) {
    // Two slabs (0.2 thick) meeting at 30 degrees at (0, 5), the walker driven into the
    // point between them: it stops about where it touches both (0.6 / sin 15 degrees short of
    // the point; the two pushes in turn may hold it a little further out), clear of both,
    // never squeezed through either.
    TestGame g({{"Main", walker({0, 0, 4}, true, R"(
  - name: Left
    position: [-1.2941, 1.5, 0.1704]
    rotation: [0, -75, 0]
    components:
      - {type: BoxCollider, size: [10, 3, 0.2]}
  - name: Right
    position: [1.2941, 1.5, 0.1704]
    rotation: [0, 75, 0]
    components:
      - {type: BoxCollider, size: [10, 3, 0.2]}
)")}});
    g.run(150);
    Vec3 p = at(g);
    float touching = 5 - 0.6f / std::sin(glm::radians(15.0f));
    EXPECT_LE(p.z, touching + 1e-3f);
    EXPECT_GT(p.z, touching - 0.1f);
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    const float s = std::sin(glm::radians(15.0f)), c = std::cos(glm::radians(15.0f));
    for (float side : {-1.0f, 1.0f}) {
        // From the slab's middle plane: the walker's radius and half the slab's thickness.
        float gap = std::abs(c * p.x * side + s * (p.z - 5));
        EXPECT_GE(gap, 0.6f - 1e-3f) << side;
    }
}

TEST(CharacterBody, NoSpeedCarriesItThroughAThinWall) {
    // Up to 3 units a step (a teleport beyond that): always stopped at the near face.
    for (float speed : {5.0f, 25.0f, 60.0f, 149.0f}) {
        TestGame g({{"Main", walker({0, 0, speed}, true, R"(
  - name: Sheet
    position: [0, 1.5, 4]
    components:
      - {type: BoxCollider, size: [20, 3, 0.05]}
)")}});
        g.run(61);
        EXPECT_NEAR(at(g).z, 4 - 0.025f - 0.5f, 1e-3f) << speed;
    }
}

TEST(CharacterBody, ATeleportLandsWhereItWasSent) {
    TestGame g({{"Main", walker({0, 0, 0}, true, kWallNorth)}});
    g.run(2);
    g.obj("Walker")->transform().setPosition({0, 1, 6});
    g.run(2);
    EXPECT_NEAR(at(g).z, 6.0f, 1e-6f);
    // A short hop across the wall is a move, and is stopped.
    g.obj("Walker")->transform().setPosition({0, 1, 0});
    g.run(2);
    g.obj("Walker")->transform().setPosition({0, 1, 3});
    g.run(1);
    EXPECT_NEAR(at(g).z, 1.5f, 1e-3f);
}

TEST(CharacterBody, FloorsStepsTriggersMovingBodiesAndOtherCharactersDoNotPush) {
    struct Case {
        const char* what;
        std::string solid; // one object named Thing, in the walker's way
        bool pushes;
    } cases[] = {
        {"the floor it stands on", "{type: BoxCollider, size: [40, 1, 40]}\n    position: [0, -0.45, 0]",
         false},
        {"a kerb lower than the step",
         "{type: BoxCollider, size: [40, 0.25, 1]}\n    position: [0, 0.125, 2]", false},
        {"a kerb higher than the step", "{type: BoxCollider, size: [40, 0.4, 1]}\n    position: [0, 0.2, 2]",
         true},
        {"a beam over its head", "{type: BoxCollider, size: [40, 1, 1]}\n    position: [0, 2.6, 2]", false},
        {"a trigger volume",
         "{type: BoxCollider, isTrigger: true, size: [40, 3, 1]}\n    position: [0, 1, 2]", false},
        {"a rigid body in motion",
         "{type: BoxCollider, size: [40, 3, 1]}\n      - {type: Rigidbody}\n    position: [0, 1, 2]", false},
        {"a kinematic rigid body",
         "{type: BoxCollider, size: [40, 3, 1]}\n      - {type: Rigidbody, isKinematic: true}\n    position: "
         "[0, 1, 2]",
         true},
        {"another character",
         "{type: BoxCollider, size: [40, 3, 1]}\n      - {type: CharacterBody}\n    position: "
         "[0, 1, 2]",
         false},
        {"a collider switched off",
         "{type: BoxCollider, enabled: false, size: [40, 3, 1]}\n    position: [0, 1, 2]", false},
    };
    for (const Case& c : cases) {
        TestGame g({{"Main", walker({0, 0, 2}, true,
                                    "  - name: Thing\n    components:\n      - " + c.solid + "\n")}});
        ASSERT_TRUE(g.ok()) << c.what << (g.faults().empty() ? "" : g.faults()[0].text());
        g.run(100);
        if (c.pushes)
            EXPECT_NEAR(at(g).z, 1.0f, 1e-3f) << c.what;
        else
            EXPECT_NEAR(at(g).z, 4.0f, 1e-3f) << c.what;
    }
}

TEST(CharacterBody, TriggerContactsAreReportedAsBefore) {
    // A zone on the way is entered; a zone beyond the wall never is. (ContactProbe is the
    // logging probe of contacts_test.cpp, in this same test program.)
    TestGame g({{"Main", walker({0, 0, 2}, true, std::string(kWallNorth) + R"(
  - name: Near
    position: [0, 1, 1]
    components:
      - {type: BoxCollider, isTrigger: true, size: [4, 2, 0.5]}
      - {type: ContactProbe}
  - name: Beyond
    position: [0, 1, 3]
    components:
      - {type: BoxCollider, isTrigger: true, size: [4, 2, 0.5]}
      - {type: ContactProbe}
)")}});
    ASSERT_TRUE(g.ok());
    g.run(100);
    EXPECT_EQ(g.count("log: Near.enter(Walker)"), 1);
    EXPECT_EQ(g.count("log: Beyond.enter(Walker)"), 0);
    EXPECT_NEAR(at(g).z, 1.5f, 1e-3f);
}

TEST(CharacterBody, WithoutOneTheWalkerPassesThroughAsBefore) {
    TestGame with({{"Main", walker({2, 0, 2}, true, kWallNorth)}});
    TestGame without({{"Main", walker({2, 0, 2}, false, kWallNorth)}});
    with.run(100);
    without.run(100);
    EXPECT_NEAR(at(without).z, 4.0f, 1e-4f);
    EXPECT_NEAR(at(without).x, 4.0f, 1e-4f);
    EXPECT_LT(at(with).z, 1.51f);
}

TEST(CharacterBody, SwitchedOffItLetsTheWalkerThrough) {
    TestGame g({{"Main", walker({0, 0, 2}, true, kWallNorth)}});
    g.run(2);
    g.comp<CharacterBody>("Walker")->setEnabled(false);
    g.run(100);
    EXPECT_GT(at(g).z, 3.5f);
}

TEST(CharacterBody, ItsPlatformsMoveIsCarriedNotSwept) {
    // A raft with a rail in front of the walker moves 5 units a step toward the rail's
    // side: the walker rides along, still in front of the rail.
    TestGame g({{"Main", R"(
objects:
  - name: Raft
    components:
      - {type: Rigidbody, velocity: [0, 0, 50]}
    children:
      - name: Rail
        position: [0, 1.5, 2.1]
        components:
          - {type: BoxCollider, size: [10, 3, 0.2]}
      - name: Walker
        position: [0, 1, 0]
        components:
          - {type: CapsuleCollider, radius: 0.5, height: 2}
          - {type: CharacterBody}
)"}});
    g.run(10);
    EXPECT_NEAR(g.obj("Walker")->transform().localPosition().z, 0.0f, 1e-4f);
    EXPECT_NEAR(at(g).z, 10.0f, 1e-3f);
}

} // namespace
} // namespace wf
