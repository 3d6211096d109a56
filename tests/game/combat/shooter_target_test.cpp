// The target of a shooter: looked up once at start by tag, never re-acquired; a destroyed
// target counts as missing, a deactivated one is still faced and shot at. Missing scene
// references abandon the frame's work without harm.
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "tests/game/combat/enemy_test_support.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::fieldOf;
using test::shooterScene;
using test::TestGame;
using namespace test::shooters;

struct Shooter {
    const char* component;
    const char* type;
    const char* tag;
};
const Shooter kLookingUp[] = {{kEnemyAI, "EnemyAI", "Player"},
                              {kEnemyAIWithMove, "EnemyAIWithMove", "Player"},
                              {kMoveEnemyAI, "MoveEnemyAI", "Player"},
                              {kPlayerAI, "PlayerAI", "Enemy"}};

Component* shooterOf(TestGame& g, const char* type) {
    return g.obj("gun")->getComponent(type);
}

TEST(ShooterTarget, LookupAtStartFindsTheTaggedObject) {
    for (const Shooter& s : kLookingUp) {
        TestGame g({{"Main", shooterScene(s.tag, 8, s.component)}});
        g.run(1);
        EXPECT_EQ(fieldOf(*shooterOf(g, s.type), "player"), "target") << s.type;
    }
}

TEST(ShooterTarget, WithoutATargetAtStartAShooterStaysIdleForGood) {
    for (const Shooter& s : kLookingUp) {
        // The tag is one the shooter does not look for; a matching object appears later.
        TestGame g({{"Main", shooterScene("Untagged", 8, s.component)}});
        g.run(2);
        g.obj("target")->tag = s.tag;
        g.run(20);
        EXPECT_EQ(g.count("spawn: Bullet"), 0) << s.type;
        EXPECT_EQ(fieldOf(*shooterOf(g, s.type), "player"), nullptr) << s.type;
        EXPECT_EQ(g.obj("gun")->transform().position(), Vec3(0, 0, 8)) << s.type;
    }
}

TEST(ShooterTarget, WalkingShooterWithoutATargetStillSteersItsAgent) {
    std::string scene = shooterScene("Untagged", 8, kEnemyAIWithMove);
    // An agent that moves, so the steering shows.
    scene.replace(scene.find("speed: 0"), 8, "speed: 10");
    TestGame g({{"Main", scene}});
    g.run(10);
    EXPECT_TRUE(g.comp<NavAgent>("gun")->hasDestination);
    EXPECT_GT(g.obj("gun")->transform().position().z, 8.5f);
}

TEST(ShooterTarget, DestroyedTargetStopsTheShooters) {
    for (const Shooter& s : kLookingUp) {
        TestGame g({{"Main", shooterScene(s.tag, 8, s.component, {"fireRate: 50"})}});
        g.run(3);
        const int before = g.count("spawn: Bullet");
        EXPECT_EQ(before, 3) << s.type;
        g.step([&] { world::destroy(g.obj("target")); });
        g.run(10);
        // The frame of the request still shoots; the target is gone from the next one.
        EXPECT_EQ(g.count("spawn: Bullet"), before + 1) << s.type;
        EXPECT_EQ(fieldOf(*shooterOf(g, s.type), "player"), nullptr) << s.type;
    }
}

TEST(ShooterTarget, DeactivatedTargetIsStillFacedAndShotAt) {
    TestGame g({{"Main", shooterScene("Player", 8, kEnemyAI, {"fireRate: 50"})}});
    g.step([&] { g.obj("target")->setActive(false); });
    g.run(4);
    EXPECT_EQ(g.count("spawn: Bullet"), 5);
    EXPECT_NEAR(test::yawOf(g.obj("gun")), 180, 1e-3);
}

TEST(ShooterTarget, TankWithoutAPlayerDoesNothing) {
    TestGame g({{"Main", shooterScene("Player", 8,
                                      "      - type: TankEnemyController\n        firingRange: 10\n"
                                      "        outOfRangeDistance: 5\n        firePoint: muzzle\n"
                                      "        bulletTemplate: Bullet")}});
    g.run(10);
    EXPECT_EQ(g.count("spawn: Bullet"), 0);
    EXPECT_EQ(g.obj("gun")->transform().position(), Vec3(0, 0, 8));
}

// A scene fault abandons the rest of the frame's work at that point: nothing spawns, and the
// game goes on.
TEST(ShooterTarget, MissingMuzzleOrTemplateSpawnsNothingAndDoesNotCrash) {
    for (const char* drop : {"gunEnd: muzzle", "bulletTemplate: Bullet"}) {
        std::string scene = shooterScene("Player", 8, kEnemyAI);
        scene.erase(scene.find(drop), std::string(drop).size());
        TestGame g({{"Main", scene}});
        ASSERT_TRUE(g.ok()) << drop;
        g.run(5);
        EXPECT_EQ(g.count("spawn: Bullet"), 0) << drop;
        EXPECT_NEAR(test::yawOf(g.obj("gun")), 180, 1e-3) << drop;
    }
}

TEST(ShooterTarget, ModelWithoutAnAgentStopsTheStandingShooterBeforeItFires) {
    std::string scene = shooterScene("Player", 8, kEnemyAI);
    const std::string agent =
        "          - type: NavAgent\n            enabled: false\n            speed: 0\n";
    scene.erase(scene.find(agent), agent.size());
    TestGame g({{"Main", scene}});
    ASSERT_TRUE(g.ok());
    g.run(5);
    EXPECT_NEAR(test::yawOf(g.obj("gun")), 180, 1e-3);
    EXPECT_EQ(g.count("spawn: Bullet"), 0);
    EXPECT_EQ(g.count("anim: Model anim2"), 0);
}

} // namespace
} // namespace wf
