// Every shooter decides afresh each frame from its distance to the target; these pin the
// exact edges of each shooter's range and what it does on either side of them.
#include "engine/nav/nav_agent.h"
#include "tests/game/combat/enemy_test_support.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::TestGame;
using namespace test::shooters;

// Places one shooter at (0, 0, distance) with its target at the origin and checks after a frame or
// a few whether it fired, turned or moved. The table tests each shooter on its range limit and
// 0.01 beyond it. The shooter starts at yaw 90, and 180 faces the target, so the yaw tells an
// untouched shooter from one that turned fully or in part. The separate tests cover the nav
// agents, walking and the tank's default band.
struct RangeCase {
    // Also used as the suffix of the test's name, so it has to be unique in the table and consist
    // of letters and digits.
    const char* label;
    const char* component;
    const char* tag;
    double distance;
    int shots;     // bullets spawned in the first frame
    float yaw;     // after the first frame
    bool advances; // moved this frame
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.label;
}

class ShooterRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ShooterRange, ActsExactlyInsideItsRange) {
    const RangeCase& c = GetParam();
    TestGame g({{"Main", test::shooterScene(c.tag, c.distance, c.component)}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    EXPECT_EQ(g.count("spawn: Bullet"), c.shots);
    EXPECT_NEAR(test::yawOf(g.obj("gun")), c.yaw, 0.05);
    // The shooter starts on the z axis, so its offset from that point is the distance moved. The
    // 0.01 limit below ignores float rounding but is well under a step such as 5 x 0.02 = 0.1.
    const float moved = glm::length(g.obj("gun")->transform().position() - Vec3(0, 0, c.distance));
    EXPECT_EQ(moved > 0.01f, c.advances) << moved;
}

// The upper limit of 10 is inclusive, and the tank's lower limit of 5 is exclusive. Partial turns
// add a share of the 90 degrees left: 0.04 x 90 gives 93.6 for MoveEnemyAI and 0.1 x 90 gives 99
// for the tank.
INSTANTIATE_TEST_SUITE_P(
    Edges, ShooterRange,
    ::testing::Values(RangeCase{"EnemyAIAtDetectionRange", kEnemyAI, "Player", 10, 1, 180, false},
                      RangeCase{"EnemyAIJustBeyond", kEnemyAI, "Player", 10.01, 0, 90, false},
                      RangeCase{"EnemyAIWithMoveAtDetectionRange", kEnemyAIWithMove, "Player", 10, 1, 180,
                                true},
                      RangeCase{"EnemyAIWithMoveJustBeyond", kEnemyAIWithMove, "Player", 10.01, 0, 90, false},
                      RangeCase{"PlayerAIAtDetectionRange", kPlayerAI, "Enemy", 10, 1, 180, false},
                      RangeCase{"PlayerAIJustBeyond", kPlayerAI, "Enemy", 10.01, 0, 90, false},
                      // Within its range it stands without turning but still fires; beyond, it closes
                      // 2 x 0.02 of the 90 degree turn and advances along the new facing.
                      RangeCase{"MoveEnemyAIAtShootRange", kMoveEnemyAI, "Player", 10, 1, 90, false},
                      RangeCase{"MoveEnemyAIJustBeyond", kMoveEnemyAI, "Player", 10.01, 1, 93.6f, true},
                      // The tank's band is (5, 10]: 5 x 0.02 of the turn per frame inside it.
                      RangeCase{"TankAtFiringRange", kTank, "Player", 10, 1, 99, true},
                      RangeCase{"TankJustBeyondFiringRange", kTank, "Player", 10.01, 0, 90, false},
                      RangeCase{"TankAtOutOfRangeDistance", kTank, "Player", 5, 0, 90, false},
                      RangeCase{"TankJustInsideOutOfRangeDistance", kTank, "Player", 5.01, 1, 99, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ShooterRange, StandingShooterSwitchesItsModelsAgentOnOnlyInRange) {
    for (double d : {10.0, 10.01}) {
        TestGame g({{"Main", test::shooterScene("Player", d, kEnemyAI)}});
        g.run(3);
        // The expected value follows the distance: enabled at exactly 10, not enabled at 10.01.
        EXPECT_EQ(g.comp<NavAgent>("model")->enabled(), d <= 10) << d;
    }
}

TEST(ShooterRange, PlayerShooterLeavesTheModelsAgentAlone) {
    TestGame g({{"Main", test::shooterScene("Enemy", 5, kPlayerAI)}});
    g.run(3);
    // Shows that the shooter really was active in range, so the disabled agent below is not just
    // the result of an idle shooter.
    EXPECT_EQ(g.count("spawn: Bullet"), 1);
    EXPECT_FALSE(g.comp<NavAgent>("model")->enabled());
}

TEST(ShooterRange, WalkingShooterOutOfRangeWalksEveryFrameAndKeepsSteeringItsAgent) {
    std::string scene = test::shooterScene("Player", 20, kEnemyAIWithMove);
    TestGame g({{"Main", scene}});
    g.run(5);
    // One walk trigger for each of the five frames, so it is sent again every frame and not just
    // when walking starts.
    EXPECT_EQ(g.count("anim: Model walk"), 5);
    EXPECT_EQ(g.count("spawn: Bullet"), 0);
    auto* agent = g.comp<NavAgent>("gun");
    EXPECT_TRUE(agent->hasDestination);
    // The agent is steered to z = 50, which is not the target's place at the origin.
    EXPECT_EQ(agent->destination, Vec3(0, 0, 50));
}

TEST(ShooterRange, WalkingShooterInRangeMovesStraightAtTheTargetHeightIncluded) {
    std::string scene = test::shooterScene("Player", 8, kEnemyAIWithMove);
    TestGame g({{"Main", scene}});
    // The target is raised within the step, and the shooter's move in that same frame already has
    // to follow the new height.
    g.step([&] { g.obj("target")->transform().setPosition({0, 6, 0}); });
    // From (0, 0, 8) toward (0, 6, 0), distance 10: 5 x 0.02 along (0, 0.6, -0.8).
    Vec3 p = g.obj("gun")->transform().position();
    // A step kept level would leave y at 0 and put z at 7.9, so the two values together show that
    // the full 3D direction is used.
    EXPECT_NEAR(p.y, 0.06f, 1e-5);
    EXPECT_NEAR(p.z, 7.92f, 1e-5);
}

// The component text sets no distances, so the tank runs with its default ones.
TEST(ShooterRange, TankWithDefaultBandStaysIdleWhereverThePlayerStands) {
    TestGame g({{"Main", test::shooterScene("Player", 0,
                                            "      - type: TankEnemyController\n        player: target\n"
                                            "        firePoint: muzzle\n        bulletTemplate: Bullet")}});
    std::string walk;
    // The tank stands at the origin, so in frame k the player is k units away. The run tries each
    // whole distance from 0 to 24.
    for (int k = 0; k < 25; ++k)
        walk += std::to_string(k) + " move target 0 0 " + std::to_string(k) + "\n";
    g.run(25, walk);
    EXPECT_EQ(g.count("spawn: Bullet"), 0);
    EXPECT_EQ(g.obj("gun")->transform().position(), Vec3(0));
    // Still at its start yaw, so the tank did not even begin to turn toward the player.
    EXPECT_NEAR(test::yawOf(g.obj("gun")), 90, 1e-3);
}

} // namespace
} // namespace wf
