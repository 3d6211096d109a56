/*
 * Moves a Body between waypoints and checks both the pose it lands on and the component's current
 * index. The scene text from hopScene varies in the waypoint list and in whether a Body is named.
 * The first frame puts the moved object on the first waypoint; later hops come from the Space key
 * or a scripted call to st, while one test calls MoveToTargetLocation directly.
 */
#include "game/player/player_controller.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using wf::test::TestGame;

namespace {

// Three waypoints W0..W2 with distinct positions and headings, a moved Body and the Rig
// that carries the component; `waypoints` is the list as written in the file.
std::string hopScene(const std::string& waypoints, bool namesBody = true) {
    std::string s = "objects:\n"
                    "  - name: Rig\n"
                    "    position: [0, 0, -5]\n"
                    "    components:\n"
                    "      - type: PlayerController\n";
    // Leaving this line out leaves the key absent, which makes the component move its own object,
    // the Rig.
    if (namesBody) s += "        playerTransform: Body\n";
    s += "        targetLocations: " + waypoints +
         "\n"
         "  - name: Body\n"
         "    position: [9, 9, 9]\n"
         "  - name: W0\n"
         "    position: [1, 0, 1]\n"
         "    rotation: [0, 30, 0]\n"
         "  - name: W1\n"
         "    position: [5, 0, 0]\n"
         "    rotation: [0, 90, 0]\n"
         "  - name: W2\n"
         "    position: [0, 0, 7]\n"
         "    rotation: [0, 200, 0]\n";
    return s;
}

// Reads the index by name through the component's reflected type, so the string has to match the
// registered field name.
int currentIndex(TestGame& g) {
    auto* c = g.comp<wf::PlayerController>("Rig");
    return c->type().field("currentTargetIndex")->dump(*c).get<int>();
}

void expectOn(TestGame& g, const std::string& moved, const wf::Vec3& pos, float yaw) {
    auto& t = g.obj(moved)->transform();
    EXPECT_NEAR(t.position().x, pos.x, 1e-4);
    EXPECT_NEAR(t.position().y, pos.y, 1e-4);
    EXPECT_NEAR(t.position().z, pos.z, 1e-4);
    EXPECT_NEAR(t.eulerAngles().y, yaw, 1e-2);
}

struct Spot {
    int index;
    wf::Vec3 pos;
    float yaw;
};

// Entry 0 of the list is checked after the opening frame, before any key press, so n entries
// describe n - 1 hops.
struct WrapCase {
    const char* name;
    std::string waypoints;
    std::vector<Spot> afterEachAdvance; // the start spot first
};

class PlayerControllerWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(PlayerControllerWrap, AdvancesInListOrderAndWraps) {
    const WrapCase& c = GetParam();
    TestGame g({{"Main", hopScene(c.waypoints)}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    for (std::size_t i = 0; i < c.afterEachAdvance.size(); ++i) {
        SCOPED_TRACE("advance " + std::to_string(i));
        if (i > 0) {
            // Wander off between hops: the next hop must undo it.
            g.obj("Body")->transform().setPosition({20, 0, 20});
            // The release in the second frame leaves Space up, so the next round's down is a fresh
            // press. Script frames restart at 0 in each run.
            g.run(2, "0 key Space down\n1 key Space up\n");
        }
        const Spot& s = c.afterEachAdvance[i];
        EXPECT_EQ(currentIndex(g), s.index);
        expectOn(g, "Body", s.pos, s.yaw);
    }
}

// The index is the position in the full three-entry list. The one-entry case can't reuse kW1,
// since W1 sits at index 0 there.
const Spot kW0{0, {1, 0, 1}, 30};
const Spot kW1{1, {5, 0, 0}, 90};
const Spot kW2{2, {0, 0, 7}, 200};

// Four hops over three waypoints visit 0, 1, 2, 0, 1, so the third hop is the wrap. With one
// waypoint each hop lands on the same spot and still has to bring Body back from where it
// wandered.
INSTANTIATE_TEST_SUITE_P(
    Lists, PlayerControllerWrap,
    testing::Values(WrapCase{"three", "[W0, W1, W2]", {kW0, kW1, kW2, kW0, kW1}},
                    WrapCase{"one", "[W1]", {{0, {5, 0, 0}, 90}, {0, {5, 0, 0}, 90}, {0, {5, 0, 0}, 90}}}),
    [](const testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.name); });

TEST(PlayerController, NoWaypointsLeaveTheCharacterWhereItIs) {
    TestGame g({{"Main", hopScene("[]")}});
    ASSERT_TRUE(g.ok());
    // Tries both triggers, Space in frame 1 and st in frame 3, since an empty list has no index to
    // advance to.
    g.run(4, "1 key Space down\n2 key Space up\n3 call Rig PlayerController st\n");
    expectOn(g, "Body", {9, 9, 9}, 0);
    EXPECT_EQ(currentIndex(g), 0);
}

TEST(PlayerController, ButtonAdvancesLikeSpace) {
    TestGame g({{"Main", hopScene("[W0, W1, W2]")}});
    ASSERT_TRUE(g.ok());
    // Frame 0 places Body on W0, then the calls in frames 1 and 2 take it to W1 and W2.
    g.run(3, "1 call Rig PlayerController st\n2 call Rig PlayerController st\n");
    expectOn(g, "Body", kW2.pos, kW2.yaw);
    EXPECT_EQ(currentIndex(g), 2);
    // The component's own object never moves when it names another.
    expectOn(g, "Rig", {0, 0, -5}, 0);
}

TEST(PlayerController, MovesItsOwnTransformWhenNoneIsNamed) {
    TestGame g({{"Main", hopScene("[W0, W1, W2]", false)}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    expectOn(g, "Rig", kW0.pos, kW0.yaw);
    expectOn(g, "Body", {9, 9, 9}, 0);
}

TEST(PlayerController, PlacingOutsideTheListDoesNothing) {
    TestGame g({{"Main", hopScene("[W0, W1, W2]")}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    auto* c = g.comp<wf::PlayerController>("Rig");
    // Valid indices are 0 to 2, so these are one below, one past the end and far past it.
    for (int i : {-1, 3, 40}) {
        c->MoveToTargetLocation(i);
        expectOn(g, "Body", kW0.pos, kW0.yaw);
    }
}

TEST(PlayerController, MissingWaypointEntryStopsOnlyThatHop) {
    // An empty slot in the list is a scene fault: the hop onto it moves nothing, the
    // index still counts on, and the next hop works again.
    TestGame g({{"Main", hopScene("[W0, ~, W2]")}});
    ASSERT_TRUE(g.ok());
    g.run(2, "1 call Rig PlayerController st\n");
    EXPECT_EQ(currentIndex(g), 1);
    expectOn(g, "Body", kW0.pos, kW0.yaw);
    // Frame 0 here is the first frame of this second run; the index goes from the empty slot 1 to
    // 2.
    g.run(1, "0 call Rig PlayerController st\n");
    expectOn(g, "Body", kW2.pos, kW2.yaw);
}

} // namespace
