// Auto-aim: the nearest active "Enemy" within range by full 3D distance, chosen afresh every
// frame (the first listed wins a tie), and a smooth turn about the vertical only.
#include "game/combat/auto_targeting.h"
#include "tests/game/combat/enemy_test_support.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::fieldOf;
using test::TestGame;

// A foe gets no id in the scene, and its name is what the target field is compared with.
struct Foe {
    const char* name;
    Vec3 at;
    bool active = true;
};

struct ChoiceCase {
    const char* label;
    std::vector<Foe> foes;
    const char* chosen; // nullptr: none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase; failures then show the label instead of raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.label;
}

// Foes are written in the order given, which the tie case depends on. The aimer gets no position,
// and the cases measure distance from the origin.
std::string aimScene(const std::vector<Foe>& foes, float range = 10) {
    std::string s = "objects:\n  - name: Aimer\n    id: aimer\n    components:\n      - type: AutoTargeting\n"
                    "        targetingRange: " +
                    test::num(range) + "\n";
    for (const Foe& f : foes)
        s += std::string("  - name: ") + f.name +
             "\n    tag: Enemy\n    active: " + (f.active ? "true" : "false") + "\n    position: [" +
             test::num(f.at.x) + ", " + test::num(f.at.y) + ", " + test::num(f.at.z) + "]\n";
    return s;
}

class AimChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AimChoice, PicksTheNearestEnemyInRange) {
    const ChoiceCase& c = GetParam();
    TestGame g({{"Main", aimScene(c.foes)}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    // A default Json is null, which is what the field must hold when nothing is chosen.
    Json want = c.chosen ? Json(c.chosen) : Json();
    EXPECT_EQ(fieldOf(*g.comp<AutoTargeting>("aimer"), "target"), want);
}

// The range is 10. In the tie both foes are 5 away, as (3, 0, 4) and (-4, 0, -3). The foe straight
// above is 0 away on the ground but 10.5 in 3D, so it is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimChoice,
    ::testing::Values(
        ChoiceCase{"ExactlyAtRange", {{"Edge", {0, 0, 10}}}, "Edge"},
        ChoiceCase{"JustBeyondRange", {{"Far", {0, 0, 10.001f}}}, nullptr},
        ChoiceCase{"NearerWins", {{"Far", {0, 0, 9}}, {"Near", {3, 0, 0}}}, "Near"},
        ChoiceCase{"TieGoesToTheFirstListed", {{"First", {3, 0, 4}}, {"Second", {-4, 0, -3}}}, "First"},
        ChoiceCase{"DeactivatedNeverCounts", {{"Hidden", {0, 0, 1}, false}, {"Shown", {0, 0, 5}}}, "Shown"},
        // Nearer on the ground (3) but farther in 3D (about 8.5 against 6).
        ChoiceCase{"HeightCountsInTheDistance", {{"High", {3, 8, 0}}, {"Low", {0, 0, 6}}}, "Low"},
        ChoiceCase{"AboveCountsByItsFullDistance", {{"Above", {0, 10.5f, 0}}}, nullptr},
        ChoiceCase{"NoEnemies", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AutoTargeting, ChoiceIsMadeAfreshEveryFrame) {
    TestGame g({{"Main", aimScene({{"A", {0, 0, 5}}, {"B", {0, 0, -6}}})}});
    auto* aim = g.comp<AutoTargeting>("aimer");
    g.run(1);
    EXPECT_EQ(fieldOf(*aim, "target"), "A");
    // A goes from 5 to 20 away, beyond the range of 10, which leaves B at 6.
    g.run(1, "0 move A 0 0 20");
    EXPECT_EQ(fieldOf(*aim, "target"), "B");
    g.run(1, "0 move B 0 0 20");
    EXPECT_EQ(fieldOf(*aim, "target"), nullptr);
}

TEST(AutoTargeting, ClosesFiveTimesDeltaOfTheRemainingTurnEachFrame) {
    // A quarter turn to the right at 60 frames per second: 1/12 of what remains per frame.
    TestGame g({{"Main", aimScene({{"Foe", {5, 0, 0}}})}});
    g.run(1, "", 1.0 / 60);
    EXPECT_NEAR(test::yawOf(g.obj("aimer")), 90.0 / 12, 1e-3);
    g.run(1, "", 1.0 / 60);
    // After two frames 121/144 of the turn remains, giving 14.375 degrees; a constant speed would
    // give 15.
    EXPECT_NEAR(test::yawOf(g.obj("aimer")), 90.0 * (1 - (11.0 / 12) * (11.0 / 12)), 1e-3);
}

TEST(AutoTargeting, TurnIgnoresHeight) {
    // The foe is about 7.2 away, so in range, and exactly behind. The long run lets the shrinking
    // steps come within the tolerance.
    TestGame g({{"Main", aimScene({{"Foe", {0, 6, -4}}})}});
    g.run(200);
    Vec3 f = g.obj("aimer")->transform().forward();
    EXPECT_NEAR(f.x, 0, 1e-4);
    EXPECT_NEAR(f.y, 0, 1e-4);
    EXPECT_NEAR(f.z, -1, 1e-4);
}

TEST(AutoTargeting, WithNoEnemyInRangeTheRotationIsLeftAlone) {
    std::string scene = aimScene({{"Far", {0, 0, 30}}});
    // Replacing zero characters inserts the line. The first match is the aimer's, since foes have
    // no components.
    scene.replace(scene.find("    components"), 0, "    rotation: [0, 33, 0]\n");
    TestGame g({{"Main", scene}});
    g.run(10);
    // Turning towards the foe on +Z would have pulled the yaw from 33 towards 0.
    EXPECT_NEAR(test::yawOf(g.obj("aimer")), 33, 1e-3);
}

} // namespace
} // namespace wf
