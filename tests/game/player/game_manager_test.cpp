/*
 * Drives a manager that points one virtual camera at the player or at one of five character
 * targets and shows or hides a button to match. A table of steps runs against a single game, so
 * each row starts from the state the previous one left, once with the camera wired and once
 * without. Further tests cover a competing writer of the follow target and a direct call with a
 * gesture. The camera's look-at target must stay the same throughout the table.
 */
#include "engine/rig/virtual_camera.h"
#include "game/player/game_manager.h"
#include "game/player/switch_terget.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using wf::test::TestGame;

namespace {

// Character 2's follow target is left empty on purpose. `vcam` is the virtualCamera
// field as written: "VCam" or "~".
std::string managerScene(const std::string& vcam) {
    // The camera begins on Elsewhere, which no GameManager field refers to, so a retarget by the
    // start step is visible, and so is its absence when the camera is unset.
    return R"(objects:
  - name: VCam
    components:
      - type: VirtualCamera
        follow: Elsewhere
        lookAt: LookPoint
  - name: Elsewhere
  - name: LookPoint
  - name: PlayerTarget
  - name: T1
  - name: T3
  - name: T4
  - name: T5
  - name: TPCbtn
  - name: GM
    components:
      - type: GameManager
        virtualCamera: )" +
           vcam + R"(
        newTarget: T1
        newTarget2: ~
        newTarget3: T3
        newTarget4: T4
        newTarget5: T5
        PlayerFollowCameraTarget: PlayerTarget
        TPCbtn: TPCbtn
  - name: Swiper
    components:
      - type: SwitchTerget
        GameManager: GM
)";
}

// Gives "~" for an empty follow target, the same spelling the scene uses. The objects declare no
// id of their own, so the expected values are their names.
std::string followId(TestGame& g) {
    wf::GameObject* f = g.comp<wf::VirtualCamera>("VCam")->follow.get();
    return f ? f->id : "~";
}

struct Step {
    const char* call; // "TYPE OPERATION" on the object below, or "" for the start step alone
    const char* on;
    const char* follow;
    // Expected active state of TPCbtn after the step: hidden while the player is followed, shown
    // for a character.
    bool button;
};

struct TableCase {
    const char* name;
    std::string vcam;
    std::vector<Step> steps;
};

class GameManagerTable : public testing::TestWithParam<TableCase> {};

// Steps share one game and run in order, so inserting or moving a row can change what later rows
// should expect.
TEST_P(GameManagerTable, EachOperationSetsFollowThenButton) {
    const TableCase& c = GetParam();
    TestGame g({{"Main", managerScene(c.vcam)}});
    ASSERT_TRUE(g.ok());
    // Lets the start step happen before the first row is checked.
    g.run(1);
    for (const Step& s : c.steps) {
        SCOPED_TRACE(s.call);
        // A row with an empty call runs no frame and so checks the state left by the start step
        // alone.
        if (*s.call) g.run(1, std::string("0 call ") + s.on + " " + s.call + "\n");
        EXPECT_EQ(followId(g), s.follow);
        EXPECT_EQ(g.obj("TPCbtn")->activeSelf(), s.button);
        EXPECT_EQ(g.comp<wf::VirtualCamera>("VCam")->lookAt.get(), g.obj("LookPoint"));
    }
}

// Character 2 has no target, yet its operation still goes through: the follow target becomes empty
// ("~") and the button is shown. The switch back to the player is tried both when already there
// and after a character, and the last row reaches it through the SwitchTerget component.
INSTANTIATE_TEST_SUITE_P(
    Cameras, GameManagerTable,
    testing::Values(TableCase{"withCamera",
                              "VCam",
                              {{"", "", "PlayerTarget", false},
                               {"GameManager switchTarget", "GM", "PlayerTarget", false},
                               {"GameManager CharacterFaceCam", "GM", "T1", true},
                               {"GameManager CharacterFaceCam2", "GM", "~", true},
                               {"GameManager CharacterFaceCam3", "GM", "T3", true},
                               {"GameManager CharacterFaceCam4", "GM", "T4", true},
                               {"GameManager CharacterFaceCam5", "GM", "T5", true},
                               {"GameManager switchTarget", "GM", "PlayerTarget", false},
                               {"GameManager CharacterFaceCam4", "GM", "T4", true},
                               {"SwitchTerget ChangeColor2", "Swiper", "PlayerTarget", false}}},
                    // Without a camera nothing is retargeted and the button keeps its scene state:
                    // the character operations are guarded, and the return to the player stops at
                    // the missing camera before it reaches the button.
                    TableCase{"withoutCamera",
                              "~",
                              {{"", "", "Elsewhere", true},
                               {"GameManager CharacterFaceCam", "GM", "Elsewhere", true},
                               {"GameManager CharacterFaceCam5", "GM", "Elsewhere", true},
                               {"GameManager switchTarget", "GM", "Elsewhere", true},
                               {"SwitchTerget ChangeColor2", "Swiper", "Elsewhere", true}}}),
    [](const testing::TestParamInfo<TableCase>& i) { return std::string(i.param.name); });

} // namespace

// The manager keeps no hold on the camera between calls: whichever write came last stands, whether
// it came from an operation or from a direct setFollow.
TEST(GameManager, LastWriterOfTheFollowTargetWins) {
    TestGame g({{"Main", managerScene("VCam")}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    auto* vc = g.comp<wf::VirtualCamera>("VCam");
    // Another component retargets the same camera; a switcher call overrides it, and
    // the other way round.
    vc->setFollow(g.obj("Elsewhere"));
    g.run(1, "0 call GM GameManager CharacterFaceCam3\n");
    EXPECT_EQ(followId(g), "T3");
    vc->setFollow(g.obj("Elsewhere"));
    EXPECT_EQ(followId(g), "Elsewhere");
    // The direct setFollow changes the camera alone, so the button still shows the state set by
    // CharacterFaceCam3.
    EXPECT_TRUE(g.obj("TPCbtn")->activeSelf());
}

TEST(SwitchTerget, IgnoresTheGestureRecord) {
    TestGame g({{"Main", managerScene("VCam")}});
    ASSERT_TRUE(g.ok());
    // Moves to a character first, so that the return to the player and the hiding of the button
    // are both visible changes.
    g.run(1, "0 call GM GameManager CharacterFaceCam\n");
    // A filled-in swipe has the same effect as the scripted call in the table, which passes no
    // gesture.
    g.comp<wf::SwitchTerget>("Swiper")->ChangeColor2(wf::Gesture{"swipe", {10, 20}, {300, 0}});
    EXPECT_EQ(followId(g), "PlayerTarget");
    EXPECT_FALSE(g.obj("TPCbtn")->activeSelf());
}
