// Navigation: agents route around static obstacles on the scene's mesh, stop where they are
// switched off, take a destination off the mesh to the nearest point on it, and walk
// straight where the scene has no floor. A mesh is reused for equal input only.
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMeshQuery.h>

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

/// The floor, the agent and a wall placed and sized as given (the YAML of its transform and
/// its collider's size).
std::string sceneWithWall(const std::string& placement, const std::string& size) {
    return std::string("objects:") + kFloor + R"(
  - name: Wall
    id: wall
)" + placement +
           R"(
    components:
      - type: BoxCollider
        size: )" +
           size +
           R"(
  - name: Agent
    id: agent
    position: [0, 0, -5]
    components:
      - type: NavAgent
        speed: 5
)";
}

const dtNavMesh* detourMesh(TestGame& g) {
    const NavMesh* mesh = g.engine().navigation().mesh();
    return mesh ? mesh->query().getAttachedNavMesh() : nullptr;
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
    ASSERT_NE(g.engine().navigation().mesh(), nullptr);
    g.comp<NavAgent>("agent")->setDestination(Vec3(1, 0, 5));
    EXPECT_FALSE(walk(g, 400));
    EXPECT_LT(horizontalGap(posOf(g), Vec3(1, 0, 5)), 0.01f);
    EXPECT_NEAR(posOf(g).y, 0, 0.15f); // on the floor's top
}

TEST(NavAgent, RoutesAroundTheSameWallHoweverItsBoxIsTurned) {
    // The same solid each time: an upright box, one turned a quarter about y, and one laid
    // on its side (which is rasterised as triangles rather than filled as columns).
    struct Case {
        const char* name;
        const char* placement;
        const char* size;
    } cases[] = {
        {"upright", "    position: [0, 1, 0]", "[8, 2, 1]"},
        {"quarter turn", "    position: [0, 1, 0]\n    rotation: [0, 90, 0]", "[1, 2, 8]"},
        {"on its side", "    position: [0, 1, 0]\n    rotation: [90, 0, 0]", "[8, 1, 2]"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g({{"Main", sceneWithWall(c.placement, c.size)}});
        ASSERT_TRUE(g.ok());
        ASSERT_NE(g.engine().navigation().mesh(), nullptr);
        g.comp<NavAgent>("agent")->setDestination(Vec3(1, 0, 5));
        EXPECT_FALSE(walk(g, 400));
        EXPECT_LT(horizontalGap(posOf(g), Vec3(1, 0, 5)), 0.01f);
    }
}

TEST(NavAgent, CrossesANarrowBridgeKeepingItsRadiusFromTheDrops) {
    // Two platforms 4 apart joined by a deck 3 wide (x -1.5..1.5) that stands a little
    // proud of them; nothing under the gap.
    const char* kBridge = R"(objects:
  - name: South
    id: south
    position: [0, -0.5, -6]
    components:
      - type: BoxCollider
        size: [20, 1, 8]
  - name: North
    id: north
    position: [0, -0.5, 6]
    components:
      - type: BoxCollider
        size: [20, 1, 8]
  - name: Deck
    id: deck
    position: [0, 0.05, 0]
    components:
      - type: BoxCollider
        size: [3, 0.12, 4.4]
  - name: Agent
    id: agent
    position: [6, 0, -6]
    components:
      - type: NavAgent
        speed: 5
)";
    TestGame g({{"Main", kBridge}});
    ASSERT_TRUE(g.ok());
    ASSERT_NE(g.engine().navigation().mesh(), nullptr);
    g.comp<NavAgent>("agent")->setDestination(Vec3(6, 0, 6));
    float widest = 0;
    for (int i = 0; i < 400; ++i) {
        g.step();
        Vec3 p = posOf(g);
        if (std::abs(p.z) < 2) widest = std::max(widest, std::abs(p.x));
    }
    EXPECT_LT(horizontalGap(posOf(g), Vec3(6, 0, 6)), 0.01f);
    EXPECT_LE(widest, 1.5f - 0.5f + 0.05f); // the deck's half width less the agent's radius
    EXPECT_GT(widest, 0.5f);                // and it cut the corner rather than the middle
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
    const NavMesh* mesh = g.engine().navigation().mesh();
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
    EXPECT_EQ(g.engine().navigation().mesh(), nullptr);
    g.comp<NavAgent>("agent")->setDestination(Vec3(0, 0, 5));
    g.run(50); // 5 units at 5 per second
    EXPECT_NEAR(posOf(g).z, 0, 1e-4);
    EXPECT_EQ(posOf(g).x, 0);
}

TEST(NavMesh, ALoadOfTheSameSceneReusesItsMeshAndAChangedOneDoesNot) {
    // The wall of "Moved" stands north past the agent's goal: a stale mesh would send it
    // round the old wall; its own mesh lets it walk straight.
    TestGame g({{"Main", scene(true)},
                {"Other", scene(false)},
                {"Moved", sceneWithWall("    position: [0, 1, 7]", "[8, 2, 1]")}});
    const dtNavMesh* first = detourMesh(g);
    ASSERT_NE(first, nullptr);
    g.engine().requestLoad("Other");
    g.run(1);
    g.engine().requestLoad("Main");
    g.run(1);
    EXPECT_EQ(detourMesh(g), first);
    // Another engine keeps meshes of its own.
    TestGame other({{"Main", scene(true)}});
    EXPECT_NE(detourMesh(other), first);

    NavGeometry geo = NavMesh::collect(g.engine().scene());
    g.engine().requestLoad("Moved");
    g.run(1);
    ASSERT_NE(detourMesh(g), nullptr);
    EXPECT_NE(detourMesh(g), first);
    g.comp<NavAgent>("agent")->setDestination(Vec3(0, 0, 5));
    g.run(20); // 2 units at 5 per second
    EXPECT_NEAR(posOf(g).x, 0, 1e-3);
    EXPECT_NEAR(posOf(g).z, -3, 1e-3);

    // Other settings, another mesh.
    NavSettings wider;
    wider.agentRadius = 1;
    auto own = g.engine().navigation().cache().build(geo, wider);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->query().getAttachedNavMesh(), first);
    EXPECT_NEAR(own->nearestPoint(Vec3(3, 0, 40))->z, 9, 0.3f);
}

TEST(NavMesh, AMeshInUseOutlivesForgettingTheKeptOnes) {
    TestGame g({{"Main", scene(true)}});
    const dtNavMesh* before = detourMesh(g);
    g.engine().navigation().cache().clear();
    g.comp<NavAgent>("agent")->setDestination(Vec3(1, 0, 5));
    EXPECT_FALSE(walk(g, 400));
    EXPECT_LT(horizontalGap(posOf(g), Vec3(1, 0, 5)), 0.01f);
    TestGame fresh({{"Main", scene(true)}});
    ASSERT_NE(detourMesh(fresh), nullptr);
    EXPECT_NE(detourMesh(fresh), before);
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
        {"a character", "      - type: CharacterBody\n", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g({{"Main", std::string("objects:") + kFloor + c.extra + kWallAndAgent}});
        ASSERT_TRUE(g.ok());
        EXPECT_EQ(g.engine().navigation().mesh() != nullptr, c.mesh);
    }
}

TEST(NavMesh, GeometryTooLargeForAMeshIsAWarningAndAgentsWalkStraight) {
    // A floor 1e20 wide: a float grid that large has no precision left for an agent.
    TestGame g({{"Main", R"(
objects:
  - name: Floor
    position: [0, -0.5, 0]
    components:
      - type: BoxCollider
        size: [1e20, 1, 1e20]
  - name: Agent
    id: agent
    components:
      - type: NavAgent
        speed: 5
)"}});
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(g.engine().navigation().mesh(), nullptr);
    EXPECT_TRUE(g.has("warning: Scene Main has no navigation mesh: its solid geometry reaches beyond 100000 "
                      "units from the origin; its agents walk straight"));
    g.comp<NavAgent>("agent")->setDestination(Vec3(0, 0, 5));
    g.run(50);
    EXPECT_NEAR(posOf(g).z, 5, 1e-4);
}

} // namespace
} // namespace wf
