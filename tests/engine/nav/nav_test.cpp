// Navigation: agents route around static obstacles on the scene's mesh, stop where they are
// switched off, take a destination off the mesh to the nearest point on it, and walk
// straight where the scene has no floor.
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::TestGame;

// A 20 x 20 floor with its top at y = 0 and a wall 8 wide across the middle (x -4..4,
// z -0.5..0.5); the agent stands south of the wall.
const char* kFloor = R"(
  - name: Floor
    id: floor
    position: [0, -0.5, 0]
    components:
      - type: BoxCollider
        size: [20, 1, 20]
)";
const char* kWallAndAgent = R"(
  - name: Wall
    id: wall
    position: [0, 1, 0]
    components:
      - type: BoxCollider
        size: [8, 2, 1]
  - name: Agent
    id: agent
    position: [0, 0, -5]
    components:
      - type: NavAgent
        speed: 5
)";

std::string scene(bool floor) {
    return std::string("objects:") + (floor ? kFloor : "") + kWallAndAgent;
}

Vec3 posOf(TestGame& g) {
    return g.obj("agent")->transform().position();
}

bool inWallFootprint(const Vec3& p) {
    return std::abs(p.x) < 4 && std::abs(p.z) < 0.5f;
}

float horizontalGap(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

/// Runs until the agent stops moving (or `maxFrames`); false when it never entered the
/// wall's footprint.
bool walk(TestGame& g, int maxFrames) {
    bool entered = false;
    Vec3 last = posOf(g);
    for (int i = 0; i < maxFrames; ++i) {
        g.step();
        Vec3 p = posOf(g);
        entered |= inWallFootprint(p);
        if (i > 2 && p == last) break;
        last = p;
    }
    return entered;
}

TEST(NavAgent, RoutesAroundAWallAndArrives) {
    TestGame g({{"Main", scene(true)}});
    ASSERT_TRUE(g.ok());
    ASSERT_NE(g.engine().scene().navMesh(), nullptr);
    g.comp<NavAgent>("agent")->setDestination(Vec3(1, 0, 5));
    EXPECT_FALSE(walk(g, 400));
    EXPECT_LT(horizontalGap(posOf(g), Vec3(1, 0, 5)), 0.01f);
    EXPECT_NEAR(posOf(g).y, 0, 0.15f); // on the floor's top
}

TEST(NavAgent, FollowsADestinationThatMovesFarAndNear) {
    TestGame g({{"Main", scene(true)}});
    auto* agent = g.comp<NavAgent>("agent");
    agent->setDestination(Vec3(6, 0, -5));
    g.run(20);
    agent->setDestination(Vec3(-1, 0, 5)); // far: a new path round the wall
    g.run(20);
    agent->setDestination(Vec3(-1.05f, 0, 5.05f)); // near: the path's end slides
    EXPECT_FALSE(walk(g, 400));
    EXPECT_LT(horizontalGap(posOf(g), Vec3(-1.05f, 0, 5.05f)), 0.01f);
}

TEST(NavAgent, StopsWithinItsStoppingDistanceAlongThePath) {
    TestGame g({{"Main", scene(true)}});
    auto* agent = g.comp<NavAgent>("agent");
    agent->stoppingDistance = 2;
    agent->setDestination(Vec3(0, 0, 5));
    EXPECT_FALSE(walk(g, 400));
    EXPECT_NEAR(horizontalGap(posOf(g), Vec3(0, 0, 5)), 2, 0.01f);
}

TEST(NavAgent, SwitchedOffItStaysPutAndResumesWhenSwitchedOn) {
    struct Case {
        const char* name;
        void (*set)(TestGame&, bool on);
    } cases[] = {
        {"enabled flag", [](TestGame& g, bool on) { g.comp<NavAgent>("agent")->setEnabled(on); }},
        {"object active", [](TestGame& g, bool on) { g.obj("agent")->setActive(on); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g({{"Main", scene(true)}});
        g.comp<NavAgent>("agent")->setDestination(Vec3(1, 0, 5));
        g.run(10);
        c.set(g, false);
        Vec3 stopped = posOf(g);
        g.run(20);
        EXPECT_EQ(posOf(g), stopped);
        c.set(g, true);
        EXPECT_FALSE(walk(g, 400));
        EXPECT_LT(horizontalGap(posOf(g), Vec3(1, 0, 5)), 0.01f);
    }
}

TEST(NavAgent, ADestinationOffTheMeshEndsAtTheNearestPointOnIt) {
    TestGame g({{"Main", scene(true)}});
    const NavMesh* mesh = g.engine().scene().navMesh();
    ASSERT_NE(mesh, nullptr);
    Vec3 far(3, 0, 40); // well past the floor's north edge
    auto nearest = mesh->nearestPoint(far);
    ASSERT_TRUE(nearest);
    // The floor's edge, less the agent's radius.
    EXPECT_NEAR(nearest->z, 10 - mesh->settings().agentRadius, 0.3f);
    EXPECT_NEAR(nearest->x, 3, 0.3f);
    g.comp<NavAgent>("agent")->setDestination(far);
    EXPECT_FALSE(walk(g, 600));
    EXPECT_LT(horizontalGap(posOf(g), *nearest), 0.01f);
}

TEST(NavAgent, WithoutAFloorItWalksStraightThroughTheWall) {
    TestGame g({{"Main", scene(false)}});
    EXPECT_EQ(g.engine().scene().navMesh(), nullptr);
    g.comp<NavAgent>("agent")->setDestination(Vec3(0, 0, 5));
    g.run(50); // 5 units at 5 per second
    EXPECT_NEAR(posOf(g).z, 0, 1e-4);
    EXPECT_EQ(posOf(g).x, 0);
}

TEST(NavMesh, OnlySolidSceneryMakesAFloor) {
    struct Case {
        const char* name;
        const char* extra; // added to the floor object
        bool mesh;
    } cases[] = {
        {"static solid box", "", true},
        {"trigger volume", "        isTrigger: true\n", false},
        {"rigid body", "      - type: Rigidbody\n", false},
        {"carried by an agent", "      - type: NavAgent\n        speed: 0\n", false},
        {"animated", "      - type: Animator\n", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g({{"Main", std::string("objects:") + kFloor + c.extra + kWallAndAgent}});
        ASSERT_TRUE(g.ok());
        EXPECT_EQ(g.engine().scene().navMesh() != nullptr, c.mesh);
    }
}

} // namespace
} // namespace wf
