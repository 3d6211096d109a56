// The fire step on game time and the bullets it launches: rate, first shot, a rate of 0,
// the interval kept across absences, and each bullet's pose, speed and two-second life.
#include "engine/physics/physics.h"
#include "tests/game/combat/enemy_test_support.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::framesOf;
using test::shooterScene;
using test::TestGame;
using namespace test::shooters;

// Steps a scene with one shooter by a fixed frame time and reads the logged spawn, destroy and
// anim events to find the frames of its shots. Unless a test passes its own step, a frame lasts
// 0.02 s, so a rate of 1 gives a shot every 50 frames, starting with frame 0. Later tests look at
// the bullet objects themselves for pose, velocity and lifetime. The expected frame lists are
// exact, so each run length decides how many events belong in them.
constexpr double k60fps = 1.0 / 60;

TEST(ShooterFire, RateTwoAtSixtyFramesFiresEveryHalfSecondFromTheFirstFrame) {
    TestGame g({{"Main", shooterScene("Player", 5, kEnemyAI, {"fireRate: 2"})}});
    // Frames are numbered from 0, so 91 of them are needed to include the shot at frame 90.
    g.run(91, "", k60fps);
    EXPECT_EQ(framesOf(g, "spawn: Bullet"), (std::vector<int>{0, 30, 60, 90}));
    EXPECT_EQ(framesOf(g, "anim: Model anim2"), (std::vector<int>{0, 30, 60, 90}));
}

TEST(ShooterFire, ShotFallsOnTheFirstFrameAtOrAfterItsDueTime) {
    // dt 0.03 and rate 2: due at 0.5, first reached at frame 17 (0.51); then due at 1.01,
    // reached at frame 34 (1.02).
    TestGame g({{"Main", shooterScene("Player", 5, kEnemyAI, {"fireRate: 2"})}});
    // The last frame, 39, is at 1.17 s. The shot at 1.02 s puts the next one at 1.52 s, so three
    // shots are the complete list.
    g.run(40, "", 0.03);
    EXPECT_EQ(framesOf(g, "spawn: Bullet"), (std::vector<int>{0, 17, 34}));
}

TEST(ShooterFire, RateZeroFiresExactlyOnce) {
    for (const char* component : {kEnemyAI, kPlayerAI, kMoveEnemyAI, kTank}) {
        // Compares pointers, not text, which works because the list holds the same constant. The
        // player's shooter looks for an Enemy, the others for a Player.
        std::string tag = component == kPlayerAI ? "Enemy" : "Player";
        TestGame g({{"Main", shooterScene(tag, 8, component, {"fireRate: 0"})}});
        // These 300 frames last 6 s, in which a rate of 1 would fire six times, at frames 0, 50,
        // 100, 150, 200 and 250.
        g.run(300);
        EXPECT_EQ(g.count("spawn: Bullet"), 1) << component;
    }
}

TEST(ShooterFire, IntervalIsKeptWhileTheTargetIsAway) {
    // Shot at frame 0 (rate 1: next due at frame 50). Away from frame 1.
    struct Case {
        int back;
        int expectedShot;
    };
    // A target back at frame 20 is early, so the shot waits until frame 50. One back at frame 80
    // is past the due time, so the shot falls in that same frame.
    for (Case c : {Case{20, 50}, Case{80, 80}}) {
        TestGame g({{"Main", shooterScene("Player", 5, kEnemyAI)}});
        // The extra 31 frames just reach the expected shot in the first case (frames 0 to 50). In
        // the second they end at frame 110, before the next shot is due at 130.
        g.run(c.back + 31, "1 move target 0 0 100\n" + std::to_string(c.back) + " move target 0 0 0\n");
        EXPECT_EQ(framesOf(g, "spawn: Bullet"), (std::vector<int>{0, c.expectedShot})) << c.back;
    }
}

TEST(ShooterFire, BulletLeavesTheMuzzleAlongItsFacingAtTheShootersSpeed) {
    struct Case {
        const char* component;
        float speed;
    };
    for (Case c : {Case{kEnemyAI, 100}, Case{kEnemyAIWithMove, 100}, Case{kPlayerAI, 100},
                   Case{kMoveEnemyAI, 100}, Case{kTank, 20}}) {
        std::string tag = c.component == kPlayerAI ? "Enemy" : "Player";
        // A distance of 8 is in range for all five shooters, including the tank, which acts only
        // above 5 and up to 10.
        TestGame g({{"Main", shooterScene(tag, 8, c.component)}});
        Vec3 muzzlePos{0};
        Quat muzzleRot{1, 0, 0, 0};
        g.step();
        // Read after the step, because a shooter may turn or walk in the frame in which it fires,
        // and the bullet has to match the muzzle's final pose.
        muzzlePos = g.obj("muzzle")->transform().position();
        muzzleRot = g.obj("muzzle")->transform().rotation();
        GameObject* bullet = g.obj("Bullet#1");
        ASSERT_NE(bullet, nullptr) << c.component;
        EXPECT_EQ(bullet->transform().parent(), nullptr);
        // Spawned this frame after the physics step: still exactly at the muzzle.
        EXPECT_LT(glm::length(bullet->transform().position() - muzzlePos), 1e-5f) << c.component;
        EXPECT_LT(glm::length(bullet->transform().forward() - muzzleRot * kForward), 1e-5f);
        Vec3 v = bullet->getComponent<Rigidbody>()->velocity;
        // The tolerance is a hundred times that of the direction check, since a speed of 100
        // scales up the same rounding error.
        EXPECT_LT(glm::length(v - muzzleRot * kForward * c.speed), 1e-3f) << c.component;
    }
}

TEST(ShooterFire, EveryBulletIsDestroyedTwoSecondsAfterItWasFiredEvenAfterAHit) {
    // The target carries a trigger volume in the bullets' path.
    std::string scene = shooterScene("Player", 5, kEnemyAI);
    // The 16 is the length of the replaced tag line with its newline; the new text repeats that
    // line and adds the collider below it.
    scene.replace(scene.find("    tag: Player\n"), 16,
                  "    tag: Player\n    components:\n      - type: BoxCollider\n        size: [2, 2, 2]\n"
                  "        isTrigger: true\n");
    TestGame g({{"Main", scene}});
    g.run(160);
    EXPECT_EQ(framesOf(g, "spawn: Bullet"), (std::vector<int>{0, 50, 100, 150}));
    // Two seconds are 100 frames: the bullets of frames 0 and 50 go at 100 and 150. The third,
    // fired at frame 100, would last until 200, beyond the end of the run.
    EXPECT_EQ(framesOf(g, "destroy: Bullet"), (std::vector<int>{100, 150}));
    EXPECT_EQ(g.obj("Bullet#1"), nullptr);
    EXPECT_NE(g.obj("Bullet#3"), nullptr);
}

TEST(ShooterFire, ApproachingShooterWaitsWithAnim4AndClosesInWithAnim1First) {
    TestGame g({{"Main", shooterScene("Player", 20, kMoveEnemyAI)}});
    g.run(3);
    // Frame 0 has a shot due, so anim2 follows anim1. In frames 1 and 2 the next shot is still
    // pending and anim4 takes its place.
    const std::vector<std::string> want = {"0 anim: Model anim1", "0 anim: Model anim2",
                                           "1 anim: Model anim1", "1 anim: Model anim4",
                                           "2 anim: Model anim1", "2 anim: Model anim4"};
    std::vector<std::string> anims;
    for (auto& e : g.framedEvents())
        if (e.find(" anim: ") != std::string::npos) anims.push_back(e);
    EXPECT_EQ(anims, want);
}

TEST(ShooterFire, ApproachingShooterInRangeNeverTurnsAndFiresAlongItsLastFacing) {
    TestGame g({{"Main", shooterScene("Player", 0, kMoveEnemyAI)}});
    std::string circle;
    for (int k = 0; k < 60; ++k) {
        float a = glm::radians(6.0f * static_cast<float>(k));
        // Moves the target 6 degrees per frame on a circle of radius 5, so 60 frames take it once
        // round the shooter without leaving its range of 10.
        circle += std::to_string(k) + " move target " + test::num(5 * std::sin(a)) + " 0 " +
                  test::num(5 * std::cos(a)) + "\n";
    }
    g.run(60, circle);
    EXPECT_NEAR(test::yawOf(g.obj("gun")), 90, 1e-3);
    EXPECT_EQ(g.obj("gun")->transform().position(), Vec3(0));
    EXPECT_EQ(g.count("spawn: Bullet"), 2);
    Vec3 v = g.obj("Bullet#2")->getComponent<Rigidbody>()->velocity;
    // The start yaw of 90 degrees points along +x. The second shot, at frame 50, still flies that
    // way although the target has moved on.
    EXPECT_LT(glm::length(v - Vec3(100, 0, 0)), 1e-3f);
}

} // namespace
} // namespace wf
