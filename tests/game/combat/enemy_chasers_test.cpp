// The chasers: EnemyMovement walks its transform straight at the player from any distance,
// height included; AIMovement sends its navigation agent to a point only while the player is
// within range and leaves it walking when the player goes.
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "game/combat/ai_movement.h"
#include "tests/game/combat/enemy_test_support.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::fieldOf;
using test::framesOf;
using test::TestGame;

// Each test builds a game from one of two scene texts, runs a counted number of frames, then
// compares positions, agent fields or recorded events with values worked out from speed and the
// 0.02 s frame. The first text has placeholders for the player's position; the second fixes the
// distances. Script lines passed to run start with a frame number counted from that call.
constexpr const char* kChaserScene = R"(
objects:
  - name: Player
    id: player
    tag: Player
    position: [{px}, {py}, {pz}]
  - name: Chaser
    id: chaser
    components:
      - type: EnemyMovement
        player: player
        speed: 5
)";

TEST(EnemyMovement, ChasesFromAnyDistanceAndFacesThePlayer) {
    TestGame g({{"Main", test::fill(kChaserScene, {{"px", "600"}, {"py", "0"}, {"pz", "800"}})}});
    g.run(10);
    // 10 frames x 5 x 0.02 = 1 unit along (0.6, 0, 0.8).
    Vec3 p = g.obj("chaser")->transform().position();
    EXPECT_NEAR(p.x, 0.6f, 1e-4);
    EXPECT_NEAR(p.z, 0.8f, 1e-4);
    EXPECT_LT(glm::length(g.obj("chaser")->transform().forward() - Vec3(0.6f, 0, 0.8f)), 1e-4f);
}

TEST(EnemyMovement, ClimbsThroughTheAirTowardAPlayerOnALedge) {
    // A 3-4-5 triangle: 5 frames x 0.1 cover 0.5 of the 5 units, so the chaser is still on its way
    // when checked.
    TestGame g({{"Main", test::fill(kChaserScene, {{"px", "0"}, {"py", "3"}, {"pz", "4"}})}});
    g.run(5);
    // 0.5 units along (0, 0.6, 0.8).
    Vec3 p = g.obj("chaser")->transform().position();
    EXPECT_NEAR(p.y, 0.3f, 1e-4);
    EXPECT_NEAR(p.z, 0.4f, 1e-4);
}

TEST(EnemyMovement, StopsOnceThePlayerIsDestroyed) {
    TestGame g({{"Main", test::fill(kChaserScene, {{"px", "0"}, {"py", "0"}, {"pz", "10"}})}});
    g.run(3);
    g.step([&] { world::destroy(g.obj("player")); });
    // Placing the chaser somewhere new first means exact equality holds only if no later frame
    // moves it.
    g.run(3, "0 move chaser 0 0 -7");
    EXPECT_EQ(g.obj("chaser")->transform().position(), Vec3(0, 0, -7));
}

// The hound starts exactly detectionRange from the player at the origin, so the limit itself must
// count as in range. One step toward the post, away from the player, takes it out.
constexpr const char* kNavScene = R"(
objects:
  - name: Player
    id: player
    tag: Player
  - name: Post
    id: post
    position: [0, 0, 40]
  - name: Hound
    id: hound
    position: [0, 0, 5]
    components:
      - type: NavAgent
        speed: 10
      - type: AIMovement
        target: post
        detectionRange: 5
        EnemyCharacter: model
    children:
      - name: Model
        id: model
        components:
          - type: Animator
)";

TEST(AIMovement, InRangeSendsItsAgentToTheTargetAndFiresAnim2EveryFrame) {
    TestGame g({{"Main", kNavScene}});
    g.run(1);
    auto* chaser = g.comp<AIMovement>("hound");
    // The scene sets neither field: the agent comes from the hound's own object, the player from
    // its tag.
    EXPECT_EQ(fieldOf(*chaser, "agent"), "hound");
    EXPECT_EQ(fieldOf(*chaser, "player"), "player");
    EXPECT_EQ(g.comp<NavAgent>("hound")->destination, Vec3(0, 0, 40));
    EXPECT_EQ(framesOf(g, "anim: Model anim2"), std::vector<int>{0});
}

TEST(AIMovement, OutOfRangeTheAgentKeepsGoingToItsLastDestinationWithoutAnim2) {
    TestGame g({{"Main", kNavScene}});
    // The first frame in range sends it off; the agent then carries it out of range.
    g.run(1);
    // Moving the post would change the destination if the chaser still sent its agent, so an
    // unchanged (0, 0, 40) shows that it does not.
    g.run(1, "0 move post 20 0 30");
    g.run(8);
    EXPECT_EQ(framesOf(g, "anim: Model anim2"), std::vector<int>{0});
    auto* agent = g.comp<NavAgent>("hound");
    EXPECT_EQ(agent->destination, Vec3(0, 0, 40));
    // Ten frames give nine moves of 10 x 0.02 = 0.2, ending at 6.8; the frame that sets the
    // destination adds no distance.
    EXPECT_NEAR(g.obj("hound")->transform().position().z, 5 + 9 * 0.2f, 1e-4);
}

TEST(AIMovement, WithoutAPlayerAtStartItStaysIdle) {
    std::string scene = kNavScene;
    // Only the tag changes (11 is the length of the text replaced). The player object still stands
    // within range, so the failed lookup alone keeps the hound idle.
    scene.replace(scene.find("tag: Player"), 11, "tag: Untagged");
    TestGame g({{"Main", scene}});
    g.run(5);
    EXPECT_FALSE(g.comp<NavAgent>("hound")->hasDestination);
    EXPECT_EQ(g.count("anim: Model anim2"), 0);
}

} // namespace
} // namespace wf
