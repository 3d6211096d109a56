#include "engine/ui/ui.h"
#include "game/common/names.h"
#include "game/flow/level_lock_unlock.h"
#include "game/flow/move_to_next_level.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wf {
namespace {

using test::TestGame;

// A level-select scene whose LevelSelection lists `ids` (ids of buttons b0..b5, or ~);
// `initial` gives each button's interactable flag as the scene sets it.
std::string selectScene(const std::vector<std::string>& ids, const std::vector<bool>& initial) {
    std::string list;
    for (const std::string& id : ids)
        list += (list.empty() ? "" : ", ") + id;
    std::string s =
        "objects:\n  - name: Selector\n    components:\n      - {type: LevelSelection, lvlButtons: [" + list +
        "]}\n";
    for (std::size_t j = 0; j < initial.size(); ++j)
        s += "  - {name: b" + std::to_string(j) +
             ", components: [{type: Button, interactable: " + (initial[j] ? "true" : "false") + "}]}\n";
    return s;
}

std::vector<bool> interactables(TestGame& g, std::size_t n) {
    std::vector<bool> out;
    for (std::size_t j = 0; j < n; ++j)
        out.push_back(g.comp<Button>("b" + std::to_string(j))->interactable);
    return out;
}

const std::vector<std::string> kSixButtons = {"b0", "b1", "b2", "b3", "b4", "b5"};
const std::vector<bool> kAllFree(6, true);

struct SelectCase {
    const char* name;
    std::optional<int> levelAt;
    std::vector<std::string> listed;
    std::vector<bool> initial;
    std::vector<bool> expected;
};

class LevelSelectionLocks : public ::testing::TestWithParam<SelectCase> {};

TEST_P(LevelSelectionLocks, LocksOnlyButtonsBeyondTheSavedLevel) {
    const SelectCase& c = GetParam();
    TestGame g({{"LevelSelectScene", selectScene(c.listed, c.initial)}});
    ASSERT_TRUE(g.ok());
    if (c.levelAt) g.prefs().setInt(names::kKeyLevelAt, *c.levelAt);
    g.run(2);
    EXPECT_EQ(interactables(g, c.initial.size()), c.expected);
    // Reading never writes the default back.
    EXPECT_EQ(g.prefs().hasKey(names::kKeyLevelAt), c.levelAt.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    SavedLevels, LevelSelectionLocks,
    ::testing::Values(
        SelectCase{"MissingReadsAsTwo",
                   std::nullopt,
                   kSixButtons,
                   kAllFree,
                   {true, false, false, false, false, false}},
        SelectCase{"FiveWithSixButtons", 5, kSixButtons, kAllFree, {true, true, true, true, false, false}},
        // A button the scene locked stays locked: unlocking never frees one.
        SelectCase{"LockedBySceneStaysLocked",
                   5,
                   kSixButtons,
                   {true, false, true, true, true, true},
                   {true, false, true, true, false, false}},
        SelectCase{"ButtonCountPlusOne",
                   7,
                   kSixButtons,
                   {true, false, true, true, true, true},
                   {true, false, true, true, true, true}},
        SelectCase{"WellAboveTheButtons", 40, kSixButtons, kAllFree, kAllFree},
        SelectCase{"EmptyArray", std::nullopt, {}, {true, true}, {true, true}},
        // An unset button is a scene fault: the pass stops there.
        SelectCase{"UnsetButtonStopsThePass",
                   std::nullopt,
                   {"b0", "~", "b2"},
                   {true, true, true},
                   {true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Build list: index 7 is the last level of the unlock chain.
std::vector<std::pair<std::string, std::string>> chainBuild(const std::string& triggerScene,
                                                            const std::string& triggerText) {
    std::vector<std::string> names = {"Splash", "LevelSelectScene", "Level1",     "Level2",  "Level3",
                                      "Level4", "Level5",           "PhysicsLab", "GameOver"};
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& n : names)
        out.push_back({n, n == triggerScene ? triggerText : "objects: []"});
    return out;
}

// A completion trigger of `type` at the origin and a toucher tagged `tag` that walks into
// it at frame 2 and stays.
std::string triggerScene(const std::string& type, const std::string& tag) {
    return "objects:\n"
           "  - name: Exit\n"
           "    components:\n"
           "      - {type: BoxCollider, size: [2, 2, 2], isTrigger: true}\n"
           "      - {type: " +
           type +
           ", nextSceneLoad: 42}\n"
           "  - name: Toucher\n"
           "    tag: " +
           tag +
           "\n"
           "    position: [0, 0, 30]\n"
           "    components:\n"
           "      - {type: BoxCollider}\n";
}

struct CompletionCase {
    const char* name;
    const char* type;
    const char* scene; // where the trigger sits
    const char* tag;
    std::optional<int> levelAtBefore;
    const char* shownAfter;          // the scene shown at the end
    std::optional<int> levelAtAfter; // none: the key stays missing
    int allDoneLogs;
};

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, LoadsAndRaisesTheSavedLevelAsItsTriggerSays) {
    const CompletionCase& c = GetParam();
    TestGame g(chainBuild(c.scene, triggerScene(c.type, c.tag)), "", "", c.scene);
    ASSERT_TRUE(g.ok());
    if (c.levelAtBefore) g.prefs().setInt(names::kKeyLevelAt, *c.levelAtBefore);
    g.run(8, "2 move Toucher 0 0 0");
    EXPECT_TRUE(
        g.has(std::string("load: ") + c.shownAfter + " " + std::to_string(g.engine().scene().buildIndex())));
    EXPECT_EQ(g.engine().scene().name(), c.shownAfter);
    if (c.levelAtAfter)
        EXPECT_EQ(g.prefs().getInt(names::kKeyLevelAt, -1), *c.levelAtAfter);
    else
        EXPECT_FALSE(g.prefs().hasKey(names::kKeyLevelAt));
    EXPECT_EQ(g.count("log: You Completed ALL Levels"), c.allDoneLogs);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, Completion,
    ::testing::Values(
        // A missing key compares as 0, so the first completion always writes.
        CompletionCase{"NextFromMissing", "MoveToNextLevel", "Level1", "Player", std::nullopt, "Level2", 3,
                       0},
        CompletionCase{"NeverLowers", "MoveToNextLevel", "Level2", "Player", 6, "Level3", 6, 0},
        CompletionCase{"RaisesByOne", "MoveToNextLevel", "Level3", "Player", 4, "Level4", 5, 0},
        // At build index 7 only the log, once per entry although the player stays.
        CompletionCase{"LastLevelOnlyLogs", "MoveToNextLevel", "PhysicsLab", "Player", 7, "PhysicsLab", 7, 1},
        CompletionCase{"IgnoresDamage", "MoveToNextLevel", "Level1", "Damage", std::nullopt, "Level1",
                       std::nullopt, 0},
        // Two requests in one step: the level, then the level-select screen, which wins.
        CompletionCase{"LockUnlockEndsOnLevelSelect", "LevelLockUnlock", "Level1", "Damage", 2,
                       "LevelSelectScene", 3, 0},
        CompletionCase{"LockUnlockNeverLowers", "LevelLockUnlock", "Level3", "Damage", 6, "LevelSelectScene",
                       6, 0},
        CompletionCase{"LockUnlockLastLevelEndsTheGame", "LevelLockUnlock", "PhysicsLab", "Damage", 7,
                       "GameOver", 7, 1},
        CompletionCase{"LockUnlockIgnoresPlayer", "LevelLockUnlock", "Level1", "Player", std::nullopt,
                       "Level1", std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Completion, NextSceneLoadIsDerivedAtStartWhateverTheSceneSet) {
    TestGame g(chainBuild("Level2",
                          triggerScene("MoveToNextLevel", "Player") +
                              "  - {name: Lock, components: [{type: LevelLockUnlock, nextSceneLoad: 1}]}\n"),
               "", "", "Level2");
    ASSERT_TRUE(g.ok());
    g.run(1);
    EXPECT_EQ(g.comp<MoveToNextLevel>("Exit")->nextSceneLoad, 4);
    EXPECT_EQ(g.comp<LevelLockUnlock>("Lock")->nextSceneLoad, 4);
}

TEST(Completion, LockUnlockAsksForTheNextIndexBeforeTheLevelSelectScreen) {
    // On the build list's last scene the next index does not exist: its refusal shows that
    // it was asked for first, and the level-select request that follows is what loads.
    TestGame g(chainBuild("GameOver", triggerScene("LevelLockUnlock", "Damage")), "", "", "GameOver");
    ASSERT_TRUE(g.ok());
    g.run(4, "1 move Toucher 0 0 0");
    std::vector<std::string> after;
    for (const std::string& e : g.events())
        if (e.rfind("warning", 0) == 0 || e.rfind("load", 0) == 0) after.push_back(e);
    EXPECT_EQ(after, (std::vector<std::string>{"load: GameOver 8",
                                               "warning: Scene build index 9 is not in the build list",
                                               "load: LevelSelectScene 1"}));
    EXPECT_EQ(g.prefs().getInt(names::kKeyLevelAt, -1), 9) << "the raise does not check the build list";
}

TEST(Completion, LockUnlockRepeatsItsReactionOnEveryStepOfTheContact) {
    // Without GameOver in the build the load is refused, so the contact lasts and every
    // physics step reacts again.
    auto build = chainBuild("PhysicsLab", triggerScene("LevelLockUnlock", "Damage"));
    build.pop_back(); // GameOver
    TestGame g(build, "", "", "PhysicsLab");
    ASSERT_TRUE(g.ok());
    g.run(7, "2 move Toucher 0 0 0");
    EXPECT_EQ(g.count("log: You Completed ALL Levels"), 5); // frames 2 to 6, the entry's included
}

struct MoveCase {
    float speed;
    float yaw;
    Vec3 expected;
};

class LockUnlockMoves : public ::testing::TestWithParam<MoveCase> {};

// It moves along its own axes: with a quarter turn, "Horizontal" drives it along world -Z.
TEST_P(LockUnlockMoves, ByTheMovementAxesAlongItsOwnAxes) {
    const MoveCase& c = GetParam();
    TestGame g({{"Level1", "objects:\n  - name: Lock\n    rotation: [0, " + std::to_string(c.yaw) +
                               ", 0]\n    components:\n      - {type: LevelLockUnlock, speed: " +
                               std::to_string(c.speed) + "}\n"}});
    ASSERT_TRUE(g.ok());
    g.run(10, "0 axis Horizontal 1\n0 axis Vertical -0.5");
    Vec3 p = g.obj("Lock")->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LockUnlockMoves,
                         ::testing::Values(MoveCase{0, 0, {0, 0, 0}}, MoveCase{2, 0, {0.4f, 0, -0.2f}},
                                           MoveCase{2, 90, {-0.2f, 0, -0.4f}}));

TEST(DeletePreferences, MErasesEveryKeyAndTheNextSelectScreenFreesOnlyTheFirstButton) {
    std::string dir = test::tempDir();
    std::string prefsPath = dir + "/prefs.json";
    auto build = [](const std::string& eraserScene) {
        return std::vector<std::pair<std::string, std::string>>{
            {"Level3", eraserScene}, {"LevelSelectScene", selectScene(kSixButtons, kAllFree)}};
    };
    {
        TestGame g(build("objects:\n  - {name: Eraser, components: [{type: DeletePreferences}]}\n"), "",
                   prefsPath);
        ASSERT_TRUE(g.ok());
        g.prefs().setInt(names::kKeyLevelAt, 6);
        g.prefs().setInt(names::kKeyHighScore, 250);
        g.run(3);
        EXPECT_TRUE(g.prefs().hasKey(names::kKeyLevelAt)) << "nothing happens without M";
        g.run(2, "0 key M down\n1 key M up");
        EXPECT_TRUE(g.prefs().values().empty());
    }
    TestGame next(build("objects: []"), "", prefsPath, "LevelSelectScene");
    ASSERT_TRUE(next.ok());
    next.run(2);
    EXPECT_EQ(interactables(next, 6), (std::vector<bool>{true, false, false, false, false, false}));
}

// Progress lives in the preferences file: a level completed in one run frees the next
// level-select button in the next run.
TEST(Progress, SurvivesARestart) {
    std::string prefsPath = test::tempDir() + "/prefs.json";
    auto build = chainBuild("Level1", triggerScene("MoveToNextLevel", "Player"));
    build[1].second = selectScene(kSixButtons, kAllFree);
    {
        TestGame first(build, "", prefsPath, "LevelSelectScene");
        ASSERT_TRUE(first.ok());
        first.run(2);
        EXPECT_EQ(interactables(first, 6), (std::vector<bool>{true, false, false, false, false, false}));
    }
    {
        TestGame level(build, "", prefsPath, "Level1");
        ASSERT_TRUE(level.ok());
        level.run(5, "2 move Toucher 0 0 0");
        ASSERT_TRUE(level.has("load: Level2 3"));
    }
    ASSERT_TRUE(std::filesystem::exists(prefsPath));
    TestGame again(build, "", prefsPath, "LevelSelectScene");
    ASSERT_TRUE(again.ok());
    again.run(2);
    EXPECT_EQ(interactables(again, 6), (std::vector<bool>{true, true, false, false, false, false}));
}

} // namespace
} // namespace wf
