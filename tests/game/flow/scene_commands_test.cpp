/*
 * Builds small scenes as text, runs them in TestGame and checks what the menu components do when
 * an operation is called by name or Escape is pressed. A script says in which frame each call
 * happens, and the result is read from the trace of events, the panels' active flags and the
 * stored preferences. Script frames count from the start of each run call, while framedEvents
 * numbers frames from the start of the game. The scripted calls begin at frame 1, so the
 * components have already gone through frame 0.
 */
#include "game/common/names.h"
#include "game/flow/menu_controller.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wf {
namespace {

using test::TestGame;

// The position in this array is the panel's index in the whole suite: menuScene reads its starting
// flags and endActive is compared in this order. Index 6, for instance, is ob1, the panel of
// Objective1.
const char* kPanelIds[] = {"mm0", "mm", "mm2", "mm3", "mm4", "mm5", "ob1", "ob2", "ob3", "ob4", "ob5"};

// A MenuController wired to eleven panels; `active` gives each panel's starting flag.
std::string menuScene(const std::vector<bool>& active, bool unsetObjective1 = false) {
    // The tilde is YAML's null, so it leaves Objective1 without a panel while the object ob1
    // itself still exists in the scene.
    std::string s =
        "objects:\n  - name: Menu\n    components:\n      - {type: MenuController, Minimap0: mm0, "
        "Minimap: mm, Minimap2: mm2, Minimap3: mm3, Minimap4: mm4, Minimap5: mm5, Objective1: " +
        std::string(unsetObjective1 ? "~" : "ob1") +
        ", Objective2: ob2, Objective3: ob3, Objective4: ob4, Objective5: ob5}\n";
    // The 11 must match the length of kPanelIds, and the caller must pass at least that many
    // flags, because operator[] on a vector does not check its index.
    for (std::size_t i = 0; i < 11; ++i)
        s +=
            std::string("  - {name: ") + kPanelIds[i] + ", active: " + (active[i] ? "true" : "false") + "}\n";
    return s;
}

struct ToggleCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<bool> startActive;
    std::vector<std::string> presses; // operations, one a frame
    std::vector<std::string> logs;
    std::vector<bool> endActive;
    bool flag;
};

class MenuToggles : public ::testing::TestWithParam<ToggleCase> {};

// One flag for all toggles: the first press of any toggle hides its panel, the next press
// of any toggle shows its own, whatever state the panels were in.
TEST_P(MenuToggles, ShareOneFlag) {
    const ToggleCase& c = GetParam();
    TestGame g({{"Level1", menuScene(c.startActive)}});
    ASSERT_TRUE(g.ok());
    std::string script;
    for (std::size_t i = 0; i < c.presses.size(); ++i)
        script += std::to_string(i + 1) + " call Menu MenuController " + c.presses[i] + "\n";
    // Presses take frames 1 to n and numbering starts at 0, so n + 2 frames leave one whole frame
    // after the last press.
    g.run(static_cast<int>(c.presses.size()) + 2, script);
    std::vector<std::string> logs;
    // Keeps only the log lines, cut after the five characters of their prefix. Loads and other
    // trace lines drop out, but the order and the repeats of the logs still count in the
    // comparison.
    for (const std::string& e : g.events())
        if (e.rfind("log: ", 0) == 0) logs.push_back(e.substr(5));
    EXPECT_EQ(logs, c.logs);
    std::vector<bool> active;
    for (const char* id : kPanelIds)
        active.push_back(g.obj(id)->activeSelf());
    EXPECT_EQ(active, c.endActive);
    EXPECT_EQ(g.comp<MenuController>("Menu")->isToggled, c.flag);
}

const std::vector<bool> kAllShown(11, true);
const std::vector<bool> kAllHidden(11, false);

// Takes the vector by value, so the shared constants stay as they are. with(kAllShown, 6, false)
// means every panel shown except ob1.
std::vector<bool> with(std::vector<bool> v, std::size_t i, bool on) {
    v[i] = on;
    return v;
}

// The last row leaves out showminimap3 and showmObjective1, so indexes 3 and 6 stay hidden. The
// nine other toggles are pressed twice each, and the second press shows the panel; a toggle wired
// to another's panel would leave a gap in endActive. Eighteen presses are an even number, so the
// flag ends false.
INSTANTIATE_TEST_SUITE_P(
    Presses, MenuToggles,
    ::testing::Values(ToggleCase{"FirstPressHides",
                                 kAllShown,
                                 {"showmObjective1"},
                                 {"Toggle is ON"},
                                 with(kAllShown, 6, false),
                                 true},
                      // The second press shows Minimap although it was already showing.
                      ToggleCase{"SecondPressOfAnotherToggleShows",
                                 kAllShown,
                                 {"showmObjective1", "showminimap"},
                                 {"Toggle is ON", "Toggle is OFF"},
                                 with(kAllShown, 6, false),
                                 false},
                      ToggleCase{"SameToggleTwiceHidesThenShows",
                                 kAllShown,
                                 {"showminimap3", "showminimap3"},
                                 {"Toggle is ON", "Toggle is OFF"},
                                 kAllShown,
                                 false},
                      // A hidden panel is "hidden" again by a first press: its own state is never read.
                      ToggleCase{"HiddenPanelStaysHiddenOnFirstPress",
                                 kAllHidden,
                                 {"showminimap0"},
                                 {"Toggle is ON"},
                                 kAllHidden,
                                 true},
                      ToggleCase{
                          "EveryToggleReachesItsOwnPanel",
                          kAllHidden,
                          {"showminimap0", "showminimap0", "showminimap", "showminimap", "showminimap2",
                           "showminimap2", "showminimap4", "showminimap4", "showminimap5", "showminimap5",
                           "showmObjective2", "showmObjective2", "showmObjective3", "showmObjective3",
                           "showmObjective4", "showmObjective4", "showmObjective5", "showmObjective5"},
                          {"Toggle is ON", "Toggle is OFF", "Toggle is ON", "Toggle is OFF", "Toggle is ON",
                           "Toggle is OFF", "Toggle is ON", "Toggle is OFF", "Toggle is ON", "Toggle is OFF",
                           "Toggle is ON", "Toggle is OFF", "Toggle is ON", "Toggle is OFF", "Toggle is ON",
                           "Toggle is OFF", "Toggle is ON", "Toggle is OFF"},
                          {true, true, true, false, true, true, false, true, true, true, true},
                          false}),
    [](const auto& info) { return std::string(info.param.name); });

// The second press tells whether the first one counted. Had the unset panel stopped
// showmObjective1 before the flip, showminimap would act as a first press, log ON and hide mm.
// Instead it logs OFF and mm is shown.
TEST(MenuController, AnUnsetPanelStillFlipsTheFlagAndLogs) {
    TestGame g({{"Level1", menuScene(kAllShown, true)}});
    ASSERT_TRUE(g.ok());
    g.run(4, "1 call Menu MenuController showmObjective1\n2 call Menu MenuController showminimap");
    EXPECT_TRUE(g.has("log: Toggle is ON"));
    EXPECT_TRUE(g.has("log: Toggle is OFF"));
    EXPECT_TRUE(g.obj("mm")->activeSelf());
    EXPECT_FALSE(g.comp<MenuController>("Menu")->isToggled);
}

class EscapeQuits : public ::testing::TestWithParam<const char*> {};

// The parameter is the type of the one component in the scene, so the quit can only come from that
// component or the engine.
TEST_P(EscapeQuits, InTheFrameItIsPressed) {
    TestGame g(
        {{"Main", std::string("objects:\n  - {name: C, components: [{type: ") + GetParam() + "}]}\n"}});
    ASSERT_TRUE(g.ok());
    // Three frames without the key show that the component does not quit unasked.
    g.run(3);
    EXPECT_FALSE(g.has("quit"));
    // Frames 0 to 2 are over, so frame 2 of this run is frame 5 of the game, the number in the
    // expected line. As it must be the last line, nothing may be traced after the quit.
    g.run(10, "2 key Escape down");
    EXPECT_TRUE(g.engine().quitRequested());
    EXPECT_EQ(g.framedEvents().back(), "5 quit");
}

INSTANTIATE_TEST_SUITE_P(Components, EscapeQuits,
                         ::testing::Values("SceneManaging", "LoadLevel", "MenuController",
                                           "SplashMenuController"));

struct CommandCase {
    const char* component;
    const char* call;
    std::vector<std::string> expected; // trace lines after the first load
};

class SceneCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SceneCommands, RunAsTheirButtonsAsk) {
    const CommandCase& c = GetParam();
    // Build indexes follow the order of this list: StartMenu 0, LevelSelectScene 1, Level1 2. A
    // load is traced with name and index, so ChangeScene 2 gives "load: Level1 2".
    TestGame g(
        {{"StartMenu", std::string("objects:\n  - {name: C, components: [{type: ") + c.component + "}]}\n"},
         {"LevelSelectScene", "objects: []"},
         {"Level1", "objects: []"}});
    ASSERT_TRUE(g.ok());
    g.prefs().setInt(names::kKeyLevelAt, 4);
    g.run(4, std::string("1 call C ") + c.component + " " + c.call);
    // Skips the first trace line, the load of StartMenu, and compares all that follows, so one
    // unexpected line fails the row. The + 1 needs that first line to be there.
    std::vector<std::string> after(g.events().begin() + 1, g.events().end());
    EXPECT_EQ(after, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SceneCommands,
    ::testing::Values(
        CommandCase{"SceneManaging", "ChangeScene 2", {"load: Level1 2"}},
        CommandCase{"SceneManaging", "ChangeToScene LevelSelectScene", {"load: LevelSelectScene 1"}},
        CommandCase{"LoadLevel", "ChangeToScene Level1", {"load: Level1 2"}},
        CommandCase{"MenuController", "ChangeToScene Level1", {"load: Level1 2"}},
        CommandCase{"SceneManaging", "QuitGame", {"quit"}}, CommandCase{"SceneManaging", "Exit", {"quit"}},
        CommandCase{"LoadLevel", "Exit", {"quit"}}, CommandCase{"MenuController", "Exit", {"quit"}},
        // An index outside the build list loads nothing.
        CommandCase{
            "SceneManaging", "ChangeScene -1", {"warning: Scene build index -1 is not in the build list"}},
        CommandCase{"SceneManaging", "NewGame", {}}));

// Two keys are stored so that erasing just one of them would show. The single load counted is the
// one that started the game.
TEST(SceneManaging, NewGameErasesEveryKeyWithoutLoading) {
    TestGame g({{"StartMenu", "objects:\n  - {name: C, components: [{type: SceneManaging}]}\n"}});
    ASSERT_TRUE(g.ok());
    g.prefs().setInt(names::kKeyLevelAt, 4);
    g.prefs().setInt(names::kKeyHighScore, 90);
    g.run(3, "1 call C SceneManaging NewGame");
    EXPECT_TRUE(g.prefs().values().empty());
    EXPECT_EQ(g.count("load: StartMenu 0"), 1);
}

} // namespace
} // namespace wf
