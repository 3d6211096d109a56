// The score keepers' labels and the best score: shown at start, raised and never lowered
// when a keeper leaves, raised by the die roll, deleted by Reset.
#include "engine/core/values.h"
#include "game/combat/drag.h"
#include "game/combat/pick_item_score.h"
#include "support/fixture.h"
#include "tests/game/combat/combat_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace wf::test {
namespace {

// Runs each score keeper in a small scene and compares its labels with the saved HighScore value
// at start, while drawing, after a die roll, on disabling, across a scene change and on Reset.
// Keeper wraps a TestGame around one component, and the tests set points by writing the counter
// directly. Order matters: a saved best has to be stored before the first frame, which fills the
// best label, and points are written after it, because some keepers zero their counter at start.
// Disabling the component stands for leaving the scene.
class EveryBestScoreKeeper : public ::testing::TestWithParam<const char*> {
  protected:
    Keeper k{GetParam()};
    void SetUp() override { ASSERT_TRUE(k.g.ok()); }
    /// Saves `best` and runs the start frame.
    void startWithBest(int best) {
        k.g.prefs().setInt("HighScore", best);
        k.g.run(1);
    }
};

TEST_P(EveryBestScoreKeeper, ShowsTheSavedBestAtStartAndItsCounterAtEveryDraw) {
    startWithBest(250);
    k.g.run(1);
    EXPECT_EQ(k.text("BestLabel"), "250");
    // The leading space marks text written by the draw. The drop levels' keepers write "Score: 0"
    // in their update, so " 0" also shows that the draw has the last word.
    EXPECT_EQ(k.text("ScoreLabel"), " 0");
}

TEST_P(EveryBestScoreKeeper, MissingBestReadsAsZero) {
    k.g.run(1);
    EXPECT_EQ(k.text("BestLabel"), "0");
}

TEST_P(EveryBestScoreKeeper, RollDiscRollsOneToSixAndOnlyRaisesTheBest) {
    startWithBest(4);
    std::set<int> rolls;
    int best = 4;
    // With fair rolls, the chance that some face never comes up in 300 tries is about 1 in 10^23,
    // so the check for all six faces does not fail by bad luck.
    for (int i = 0; i < 300; ++i) {
        k.call("RollDisc");
        // The roll has to be read before another frame runs, because the next draw puts the
        // counter back into the same label.
        int roll = std::stoi(k.text("ScoreLabel"));
        rolls.insert(roll);
        if (roll > best) {
            best = roll;
            EXPECT_EQ(k.text("BestLabel"), std::to_string(roll));
        }
        // Checked after each roll, so a low roll that overwrote a higher best would show. From 4,
        // only a 5 or a 6 may change the stored value.
        EXPECT_EQ(k.g.prefs().getInt("HighScore", 0), best);
    }
    EXPECT_EQ(rolls, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // The next draw puts the counter label back.
    k.g.run(1);
    EXPECT_EQ(k.text("ScoreLabel"), " 0");
}

TEST_P(EveryBestScoreKeeper, RollDiscNeverBeatsABestOfSix) {
    startWithBest(6);
    for (int i = 0; i < 50; ++i)
        k.call("RollDisc");
    EXPECT_EQ(k.g.prefs().getInt("HighScore", 0), 6);
    EXPECT_EQ(k.text("BestLabel"), "6");
}

INSTANTIATE_TEST_SUITE_P(Keepers, EveryBestScoreKeeper,
                         ::testing::Values("HealthSystem", "HealthSystemme", "drag", "enemyKillpoint",
                                           "PickItemScore", "PickItemScoreL5"));

// A negative number means that the key is absent, which keeps "no key" apart from a stored 0. The
// row {-1, 0, -1} requires that a counter of 0 leaves the key unwritten.
struct SaveCase {
    int saved; // -1: no saved best
    int points;
    int stored; // -1: still none
};

class SaveBest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveBest, LeavingStoresTheCounterOnlyWhenItBeatsTheSavedBest) {
    const SaveCase& c = GetParam();
    Keeper k("drag");
    ASSERT_TRUE(k.g.ok());
    if (c.saved >= 0) k.g.prefs().setInt("HighScore", c.saved);
    k.g.run(1);
    drag::points() = c.points;
    // Disabling has to save at once: no frame runs between this call and the checks.
    k.comp().setEnabled(false);
    if (c.stored < 0)
        EXPECT_FALSE(k.g.prefs().hasKey("HighScore"));
    else
        EXPECT_EQ(k.g.prefs().getInt("HighScore", 0), c.stored);
}

// The rows cover a higher counter, a lower one, a tie, and a missing best with 0 and with 50
// points. A missing best counts as 0, so 50 beats it and 0 does not.
INSTANTIATE_TEST_SUITE_P(Table, SaveBest,
                         ::testing::Values(SaveCase{250, 800, 800}, SaveCase{900, 800, 900},
                                           SaveCase{800, 800, 800}, SaveCase{-1, 0, -1},
                                           SaveCase{-1, 50, 50}));

TEST(SaveBestOnUnload, TheCounterOfOneSceneIsTheBestShownInTheNext) {
    TestGame g({{"Main", keeperScene("drag")}, {"Lab_level2", keeperScene("drag")}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    drag::points() = 800;
    g.run(1);
    g.engine().requestLoad("Lab_level2");
    g.run(2);
    // The first scene's keeper has to save 800 before the second one reads the best at its start.
    // The " 800" in the score label shows that the counter itself also outlives the scene change.
    EXPECT_EQ(g.comp<Text>("BestLabel")->text, "800");
    EXPECT_EQ(g.comp<Text>("ScoreLabel")->text, " 800");
}

TEST(SaveBestOnUnload, AsksTheStoreToWriteEvenWhenNothingBeatsTheBest) {
    std::string path = (std::filesystem::path(tempDir()) / "prefs.json").string();
    { std::ofstream(path) << R"({"HighScore": 250})"; }
    // The stream above is closed by the end of its own block, so the file is complete before the
    // store opens it.
    Keeper k("PickItemScore", path);
    ASSERT_TRUE(k.g.ok());
    k.g.run(2);
    // The stored value is 250 before and after, so its content could not prove a write. With the
    // file removed, only a new write can bring it back.
    std::filesystem::remove(path);
    k.comp().setEnabled(false);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Json::parse(std::ifstream(path)), Json({{"HighScore", 250}}));
}

TEST(ScoreCounters, PickItemScoresStartTheirCountersAtZero) {
    for (const char* type : {"PickItemScore", "PickItemScoreL5"}) {
        Keeper k(type);
        ASSERT_TRUE(k.g.ok());
        *k.counter() = 99;
        k.g.run(1);
        EXPECT_EQ(*k.counter(), 0) << type;
        k.comp().update();
        EXPECT_EQ(k.text("ScoreLabel"), "Score: 0") << type; // the per-frame line, before the draw
    }
}

// The counter belongs to the class and not to the object: 800 is written once and both labels show
// it.
TEST(ScoreCounters, TwoDraggersShowTheSameCounter) {
    std::string scene = keeperScene("drag") +
                        "  - name: Second\n    components:\n      - type: drag\n        score: SecondScore\n"
                        "  - name: SecondScore\n    components:\n      - type: Text\n";
    TestGame g({{"Main", scene}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    drag::points() = 800;
    g.run(1);
    EXPECT_EQ(g.comp<Text>("ScoreLabel")->text, " 800");
    EXPECT_EQ(g.comp<Text>("SecondScore")->text, " 800");
}

class ResetKeeper : public ::testing::TestWithParam<const char*> {};

TEST_P(ResetKeeper, DeletesEverySavedValue) {
    Keeper k(GetParam());
    ASSERT_TRUE(k.g.ok());
    k.g.prefs().setInt("HighScore", 250);
    // A second, unrelated key shows that Reset empties the whole store and not just the best
    // score.
    k.g.prefs().setInt("levelAt", 4);
    k.g.run(1);
    int* counter = k.counter();
    if (counter) *counter = 7;
    k.call("Reset");
    EXPECT_TRUE(k.g.prefs().values().empty());
    // Read without another frame. A score keeper's best label still shows the 250 loaded at start,
    // although the stored value is gone.
    EXPECT_EQ(k.text(isHealth(GetParam()) ? "HealthLabel" : "BestLabel"),
              isHealth(GetParam()) ? "as drawn" : "250");
    // Only the drop levels' keepers also zero their counter.
    bool zeroes = std::string(GetParam()).rfind("PickItemScore", 0) == 0;
    if (counter) {
        EXPECT_EQ(*counter, zeroes ? 0 : 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Keepers, ResetKeeper,
                         ::testing::Values("HealthSystem", "HealthSystemLW", "HealthSystemme", "PlayerLife",
                                           "drag", "enemyKillpoint", "PickItemScore", "PickItemScoreL5"));

TEST(DropArrow, FollowsThePlayerInAndOutAndIgnoresOthers) {
    Keeper k("PickItemScore");
    ASSERT_TRUE(k.g.ok());
    auto arrow = [&] { return k.g.obj("Arrow")->activeSelf(); };
    // Frame numbers in a script count from the start of its own run call, so the later scripts
    // begin at 0 again.
    k.g.run(3, "1 move Crate 0 0 0");
    EXPECT_FALSE(arrow());
    k.g.run(2, "0 move Player 0 0 0");
    EXPECT_TRUE(arrow());
    // The crate leaves while the player is still inside, so an arrow that reacted to just any exit
    // would go out here.
    k.g.run(2, "0 move Crate -30 0 0");
    EXPECT_TRUE(arrow());
    k.g.run(2, "0 move Player 30 0 0");
    EXPECT_FALSE(arrow());
}

} // namespace
} // namespace wf::test
