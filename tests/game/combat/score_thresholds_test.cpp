// The counter thresholds: what each keeper shows or hides once its class counter passes
// its bound, tested at the bound and just above it.
#include "engine/core/reflect.h"
#include "engine/core/values.h"
#include "support/fixture.h"
#include "tests/game/combat/combat_scenes.h"

#include <gtest/gtest.h>

#include <vector>

namespace wf::test {
namespace {

// Writes a keeper's counter directly and checks which scene objects are active afterwards. One
// table covers the reactions a running keeper shows within two frames, the other covers what
// happens at the moment it is disabled. Both tests run a start frame before writing the counter,
// since a keeper may zero it there. A last test checks that counters stay at 0 when nothing writes
// them.
struct ThresholdCase {
    const char* type;
    int points;
    std::vector<const char*> shown, hidden;
    // Leaving this empty is a check too: the test then requires that the engine's anim1 was not
    // triggered.
    std::vector<const char*> triggers = {}; // anim lines expected
};

// GoogleTest finds this overload through the argument's namespace and uses it to name the failing
// row. Without it the struct would be printed as raw bytes.
void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << c.type << " at " << c.points;
}

class EveryFrameThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(EveryFrameThreshold, ReactsOnlyPastItsBound) {
    const ThresholdCase& c = GetParam();
    Keeper k(c.type);
    TestGame& g = k.g;
    ASSERT_TRUE(g.ok());
    g.run(1); // some keepers zero their counter at start
    // Stops the test here if the keeper has no counter, because the next line dereferences the
    // pointer.
    ASSERT_TRUE(k.counter());
    *k.counter() = c.points;
    g.run(2);
    // Only the listed objects are checked; an object in neither list may be in either state.
    for (const char* id : c.shown)
        EXPECT_TRUE(g.obj(id)->activeSelf()) << id;
    for (const char* id : c.hidden)
        EXPECT_FALSE(g.obj(id)->activeSelf()) << id;
    for (const char* line : c.triggers)
        EXPECT_TRUE(g.has(line)) << line;
    if (c.triggers.empty()) {
        EXPECT_FALSE(g.has("anim: EngineModel anim1"));
    }
}

// Neighbouring rows pin the switch points. drag still shows Controls at 1000 and changes at 1001,
// while HealthSystem changes on reaching 500, HealthSystemme at 200 and again at 400, and
// PickItemScore between 14 and 15. The keepers also differ in what they hide: at 1001
// enemyKillpoint leaves Controls visible where drag hides it, and at 15 only PickItemScoreL5 hides
// EngineTwo.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryFrameThreshold,
    ::testing::Values(ThresholdCase{"drag", 1000, {"Controls"}, {"WinPanel"}},
                      ThresholdCase{"drag", 1001, {"WinPanel"}, {"Controls"}},
                      ThresholdCase{"drag", 1050, {"WinPanel"}, {"Controls"}},
                      ThresholdCase{"HealthSystemLW", 1000, {"Controls"}, {"WinPanel"}},
                      ThresholdCase{"HealthSystemLW", 1020, {"WinPanel"}, {"Controls"}},
                      ThresholdCase{"enemyKillpoint", 1000, {}, {"WinPanel"}},
                      ThresholdCase{"enemyKillpoint", 1001, {"WinPanel", "Controls"}, {}},
                      ThresholdCase{"HealthSystem", 499, {}, {"ZoneOne"}},
                      ThresholdCase{"HealthSystem", 500, {"ZoneOne"}, {"Pondit", "WinPanel"}},
                      ThresholdCase{"HealthSystemme", 199, {}, {"ZoneOne", "Pondit"}},
                      ThresholdCase{"HealthSystemme", 200, {"ZoneOne"}, {"Pondit"}},
                      ThresholdCase{"HealthSystemme", 399, {"ZoneOne"}, {"Pondit"}},
                      ThresholdCase{"HealthSystemme", 400, {"ZoneOne", "Pondit"}, {}},
                      ThresholdCase{
                          "PickItemScore", 14, {"Info", "EngineTwo"}, {"WinPanel", "Portal", "ExitZone"}},
                      ThresholdCase{"PickItemScore",
                                    15,
                                    {"WinPanel", "Portal", "ExitZone", "EngineTwo"},
                                    {"Info", "Arrow"},
                                    {"anim: EngineModel anim1"}},
                      ThresholdCase{"PickItemScoreL5",
                                    15,
                                    {"WinPanel", "Portal", "ExitZone"},
                                    {"Info", "Arrow", "EngineTwo"},
                                    {"anim: EngineModel anim1"}}));

struct LeaveCase {
    const char* type;
    int points;
    bool win;
};

class LeavingThreshold : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingThreshold, ShowsTheWinPanelAboveAHundredAndStillSaves) {
    const LeaveCase& c = GetParam();
    Keeper k(c.type);
    ASSERT_TRUE(k.g.ok());
    k.g.run(1);
    ASSERT_TRUE(k.counter());
    *k.counter() = c.points;
    // No frame runs after the counter is written, so a panel that appears here comes from
    // disabling the keeper and not from its work in a frame.
    k.comp().setEnabled(false);
    EXPECT_EQ(k.g.obj("WinPanel")->activeSelf(), c.win);
    // Nothing was saved before, so the points are stored in each row, whether or not the panel
    // appears.
    EXPECT_EQ(k.g.prefs().getInt("HighScore", 0), c.points);
}

// The bound is exclusive: 100 keeps the panel hidden and 101 shows it. The drag row at 101 shows
// that this keeper saves on leaving without showing the panel.
INSTANTIATE_TEST_SUITE_P(
    Table, LeavingThreshold,
    ::testing::Values(LeaveCase{"HealthSystem", 100, false}, LeaveCase{"HealthSystem", 101, true},
                      LeaveCase{"HealthSystemme", 101, true}, LeaveCase{"enemyKillpoint", 100, false},
                      LeaveCase{"enemyKillpoint", 101, true}, LeaveCase{"drag", 101, false}));

TEST(CounterSources, NoKeeperRaisesACounterByItself) {
    TestGame g({{"Main", playerScene("HealthSystem", 100, 0.1f)}, {"Lab_level2", kLabScene}});
    ASSERT_TRUE(g.ok());
    // Moves the player at frames 1, 10 and 20 of 40, so the counters are checked after movement
    // and not just in an idle scene.
    g.run(40, "1 move Player 10 0 0\n10 move Player 20 0 0\n20 move Player 30 0 0");
    for (auto& [name, value] : g.engine().counters())
        EXPECT_EQ(value, 0) << name;
}

} // namespace
} // namespace wf::test
