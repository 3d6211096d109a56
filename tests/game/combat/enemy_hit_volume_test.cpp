// Enemy hit volumes: coinpickup stops the enemy (shooter, chaser, navigation agent,
// collider), scores 100 for drag on every entry until its delayed removal takes effect;
// Enemylife hides, animates and switches off the enemy's collider on every entry. Only a
// collider tagged "Player" counts.
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "game/combat/ai_movement.h"
#include "game/combat/drag.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/enemy_life.h"
#include "tests/game/combat/enemy_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wf {
namespace {

using test::framesOf;
using test::TestGame;

// The enemy and its hit volume, which the visiting player walks into.
constexpr const char* kEnemyScene = R"(  - name: EnemyRoot
    id: root
    position: [0, 0, 30]
    components:
      - type: EnemyAI
        enemy: model
        detectionRange: 1
    children:
      - name: Model
        id: model
        components:
          - type: Animator
          - type: NavAgent
            speed: 0
          - type: AIMovement
            detectionRange: 1
            EnemyCharacter: model
          - type: BoxCollider
  - name: Aim
    id: aim
  - name: Marker
    id: marker
  - name: Win
    id: win
    active: false
  - name: HitVolume
    id: hit
    components:
      - type: SphereCollider
        radius: 1
        isTrigger: true
{volume}
)";

constexpr const char* kCoinpickup = R"(      - type: coinpickup
        enemyCharacter: model
        enemy: root
        AutoTarget: aim
        indicator: marker
        enemyColider: model)";

constexpr const char* kEnemylife = R"(      - type: Enemylife
        enemyCharacter: model
        AutoTarget: aim
        enemyColider: model
        Win: win)";

std::string enemyScene(const std::string& volume, const std::string& tag = "Player") {
    return test::fill(test::visitorScene(kEnemyScene, tag), {{"volume", volume}});
}

// In at frame 2, out at 5, in again at 8.
constexpr const char* kTwoVisits = "2 move player 0 0 0\n5 move player 0 0 -20\n8 move player 0 0 0\n";

struct EnemyState {
    bool shooter, chaser, agent, collider, aim, marker;
};

EnemyState stateOf(TestGame& g) {
    return {g.comp<EnemyAI>("root")->enabled(),   g.comp<AIMovement>("model")->enabled(),
            g.comp<NavAgent>("model")->enabled(), g.comp<BoxCollider>("model")->enabled(),
            g.obj("aim")->activeSelf(),           g.obj("marker")->activeSelf()};
}

TEST(CoinpickupHit, StopsTheEnemyAtOnceAndScoresForDrag) {
    TestGame g({{"Main", enemyScene(kCoinpickup)}});
    g.run(3, "2 move player 0 0 0");
    EnemyState s = stateOf(g);
    EXPECT_FALSE(s.shooter);
    EXPECT_FALSE(s.chaser);
    EXPECT_FALSE(s.agent);
    EXPECT_FALSE(s.collider);
    EXPECT_FALSE(s.aim);
    EXPECT_FALSE(s.marker);
    EXPECT_EQ(framesOf(g, "anim: Model anim1"), std::vector<int>{2});
    EXPECT_EQ(drag::points(), 100);
    EXPECT_FALSE(g.has("log: entered"));
}

TEST(CoinpickupHit, HitVolumeIsRemovedDestroyTimeAfterTheFirstEntry) {
    struct Case {
        const char* extra;
        int frame; // entry at frame 2 (time 0.04)
    };
    for (Case c : {Case{"", 252}, Case{"\n        destroyTime: 1", 52}}) {
        TestGame g({{"Main", enemyScene(std::string(kCoinpickup) + c.extra)}});
        g.run(300, "2 move player 0 0 0");
        EXPECT_EQ(framesOf(g, "destroy: HitVolume"), std::vector<int>{c.frame}) << c.extra;
    }
}

TEST(CoinpickupHit, EveryEntryBeforeTheRemovalRepeatsTheStepsAndScoresAgain) {
    TestGame g({{"Main", enemyScene(kCoinpickup + std::string("\n        destroyTime: 0.3"))}});
    // Entries at frames 2 and 8; the removal requested at frame 2 is due at frame 17, so a
    // third visit at frame 20 finds nothing.
    g.run(30, std::string(kTwoVisits) + "12 move player 0 0 -20\n20 move player 0 0 0\n");
    EXPECT_EQ(framesOf(g, "anim: Model anim1"), (std::vector<int>{2, 8}));
    EXPECT_EQ(framesOf(g, "destroy: HitVolume"), std::vector<int>{17});
    EXPECT_EQ(drag::points(), 200);
}

TEST(CoinpickupHit, OtherTagsChangeNothing) {
    for (const char* tag : {"Enemy", "Bullet", "Player1", "Untagged"}) {
        TestGame g({{"Main", enemyScene(kCoinpickup, tag)}});
        g.run(300, "2 move player 0 0 0");
        EnemyState s = stateOf(g);
        EXPECT_TRUE(s.shooter && s.chaser && s.agent && s.collider && s.aim && s.marker) << tag;
        EXPECT_EQ(g.count("anim: Model anim1"), 0) << tag;
        EXPECT_EQ(drag::points(), 0) << tag;
        EXPECT_NE(g.obj("hit"), nullptr) << tag;
    }
}

// A missing piece of the enemy stops the rest of that entry's steps, the score included.
struct MissingCase {
    const char* label;
    const char* from; // a reference of coinpickup's block, cut to `to`
    const char* to;
    bool stepsBefore; // the steps before the fault ran: hidden, animated, removal scheduled
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.label;
}

class CoinpickupMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(CoinpickupMissing, StopsTheRemainingSteps) {
    const MissingCase& c = GetParam();
    std::string scene = enemyScene(kCoinpickup);
    scene.replace(scene.find(c.from), std::strlen(c.from), c.to);
    TestGame g({{"Main", scene}});
    g.run(300, "2 move player 0 0 0");
    EnemyState s = stateOf(g);
    EXPECT_EQ(s.marker, !c.stepsBefore);
    EXPECT_EQ(s.aim, !c.stepsBefore);
    EXPECT_EQ(g.has("anim: Model anim1"), c.stepsBefore);
    EXPECT_EQ(g.has("destroy: HitVolume"), c.stepsBefore);
    // Not done: the steps from the shooter on.
    EXPECT_TRUE(s.shooter && s.chaser && s.agent && s.collider);
    EXPECT_EQ(drag::points(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, CoinpickupMissing,
                         ::testing::Values(MissingCase{"Shooter", "enemy: root", "enemy: aim", true},
                                           // The indicator is hidden first of all.
                                           MissingCase{"Indicator", "indicator: marker", "indicator: ~",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(EnemylifeHit, HidesAnimatesAndSwitchesTheColliderOffOnEveryEntry) {
    TestGame g({{"Main", enemyScene(kEnemylife)}});
    g.run(12, kTwoVisits);
    EXPECT_EQ(framesOf(g, "log: entered"), (std::vector<int>{2, 8}));
    EXPECT_EQ(framesOf(g, "anim: Model anim1"), (std::vector<int>{2, 8}));
    EnemyState s = stateOf(g);
    EXPECT_FALSE(s.aim);
    EXPECT_FALSE(s.collider);
    // It stops nothing else and stays in the scene.
    EXPECT_TRUE(s.shooter && s.chaser && s.agent && s.marker);
    EXPECT_NE(g.obj("hit"), nullptr);
    EXPECT_EQ(drag::points(), 0);
}

TEST(EnemylifeHit, OtherTagsChangeNothing) {
    TestGame g({{"Main", enemyScene(kEnemylife, "Bullet")}});
    g.run(12, kTwoVisits);
    EXPECT_FALSE(g.has("log: entered"));
    EXPECT_TRUE(g.obj("aim")->activeSelf());
    EXPECT_TRUE(g.comp<BoxCollider>("model")->enabled());
}

TEST(EnemylifeHit, ShowsTheWinPanelOnlyAboveTwoHundredOfItsCounter) {
    TestGame g({{"Main", enemyScene(kEnemylife)}});
    Enemylife::points() = 200;
    g.run(2);
    EXPECT_FALSE(g.obj("win")->activeSelf());
    Enemylife::points() = 201;
    g.run(1);
    EXPECT_TRUE(g.obj("win")->activeSelf());
    Enemylife::points() = 0;
}

} // namespace
} // namespace wf
