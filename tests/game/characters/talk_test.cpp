/*
 * Checks a conversation in which a character and a player take turns being tapped. Each test loads
 * the talk scene, often with edits, and runs one frame so that the start state is in place. It
 * then sends taps, which move the line, play a clip, fire a trigger and pass the turn, or calls
 * single operations by script to see which part of a tap each one does. Results are read from
 * active flags, collider states and the events of the last frame. Line, clip and trigger positions
 * are kept separately on each side.
 */
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/rig/virtual_camera.h"
#include "game/characters/tap_character.h"
#include "game/characters/tap_player.h"
#include "game/common/names.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wf {
namespace {

using test::TestGame;

// A character and a player, each with three lines, their own clips and triggers, sharing
// two info panels and the two colliders through which each side is tapped.
const char* kTalkScene = R"(objects:
  - name: Npc
    components:
      - type: BoxCollider
      - type: AudioSource
      - type: Animator
      - type: TapCharacter
        charinfo: CharInfo
        playerinfo: PlayerInfo
        TalkingZone: TalkZone
        audioClips: [npc0, npc1, npc2]
        animator: Npc
        animationNames: [wave, nod, bow]
        PlayerCollider: Me
        CharcterCollider: Npc
        texts: [N0, N1, N2]
        PlayerFollowCameraTarget: Behind
        virtualCamera: VCam
        PlayerController: Controls
        newTarget: NpcFace
        TPCbtn: Back
  - name: Me
    components:
      - type: BoxCollider
      - type: AudioSource
      - type: Animator
      - type: TapPlayer
        charinfo: CharInfo
        playerinfo: PlayerInfo
        audioClips: [me0, me1]
        animator: Me
        animationNames: [shrug]
        PlayerCollider: Me
        CharcterCollider: Npc
        texts: [M0, M1]
        PlayerFollowCameraTarget: Behind
        virtualCamera: VCam
        PlayerController: Controls
        newTarget: MeFace
        TPCbtn: Back
  - name: TalkZone
  - name: CharInfo
  - name: PlayerInfo
  - {name: N0, components: [{type: Text, text: "Hello."}]}
  - {name: N1, components: [{type: Text, text: "Nice day."}]}
  - {name: N2, components: [{type: Text, text: "Bye."}]}
  - {name: M0, components: [{type: Text, text: "Hi!"}]}
  - {name: M1, components: [{type: Text, text: "Indeed."}]}
  - {name: VCam, components: [{type: VirtualCamera, follow: Behind, lookAt: Behind}]}
  - name: Behind
  - name: NpcFace
  - name: MeFace
  - name: Controls
  - {name: Back, active: false}
)";

// One change to the talk scene: its text replaced by another at the first place it stands, or
// at every place.
struct Edit {
    std::string from, to;
    // Matters for text that both sides contain: with false, only the character's copy changes,
    // because Npc stands first in the scene.
    bool everywhere = false;
};
// Takes the virtual camera away from both sides.
const Edit kNoCamera{"virtualCamera: VCam", "virtualCamera: ~", true};

// Edits apply in order, each to the result of the one before. An edit whose text is not found
// fails the test and names that text, so a change to kTalkScene cannot quietly turn an edited case
// into the plain one.
std::string talkScene(std::initializer_list<Edit> edits = {}) {
    std::string scene = kTalkScene;
    for (const Edit& e : edits) {
        std::size_t at = scene.find(e.from);
        EXPECT_NE(at, std::string::npos) << e.from;
        // The search resumes behind the inserted text, so a replacement that contains the searched
        // text is not replaced again. Without everywhere, the loop ends after one pass.
        for (; at != std::string::npos;
             at = e.everywhere ? scene.find(e.from, at + e.to.size()) : std::string::npos)
            scene.replace(at, e.from.size(), e.to);
    }
    return scene;
}

// Sends the message straight to the object inside one step, so it arrives even while the object's
// collider is disabled. Several tests rely on this and tap Npc right after the start, when both
// colliders are closed.
void tap(TestGame& g, const std::string& id) {
    g.step([&] { world::sendMessage(g.obj(id), names::kMsgOnTap); });
}

// The index of the one line on show among ids, or -1 when none or several are.
int lineOnShow(TestGame& g, const std::vector<std::string>& ids) {
    int shown = -1;
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        if (!g.obj(ids[i])->activeSelf()) continue;
        if (shown != -1) return -1;
        shown = i;
    }
    return shown;
}

bool colliderOn(TestGame& g, const std::string& id) {
    return g.comp<BoxCollider>(id)->enabled();
}

// What one tap produced, in order: audio, anim, warning and log events.
std::vector<std::string> eventsOfLastFrame(TestGame& g) {
    std::vector<std::string> out;
    // After a step the frame counter has moved on, so the events just produced carry frame() - 1.
    // The trailing space keeps frame 2 from also matching frame 21, and the prefix is cut off so
    // that tests compare bare event text.
    std::string prefix = std::to_string(g.engine().frame() - 1) + " ";
    for (auto& e : g.framedEvents())
        if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
    return out;
}

TEST(Talk, StartClosesBothCollidersAndShowsOnlyOpeningLines) {
    TestGame g({{"Main", kTalkScene}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    EXPECT_FALSE(colliderOn(g, "Npc"));
    EXPECT_FALSE(colliderOn(g, "Me"));
    EXPECT_EQ(lineOnShow(g, {"N0", "N1", "N2"}), 0);
    EXPECT_EQ(lineOnShow(g, {"M0", "M1"}), 0);
}

TEST(Talk, OpeningLineIsLeftAsTheSceneHasIt) {
    TestGame g({{"Main", talkScene({{"{name: N0,", "{name: N0, active: false,"}})}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    // The start hides the later lines but does not turn the first one on, so N0 stays inactive as
    // the scene has it.
    EXPECT_FALSE(g.obj("N0")->activeSelf());
    EXPECT_FALSE(g.obj("N1")->activeSelf());
}

TEST(Talk, CharacterTapSpeaksSwitchesPanelsAndHandsTurnToPlayer) {
    TestGame g({{"Main", kTalkScene}});
    g.run(1);
    g.comp<BoxCollider>("Npc")->setEnabled(true); // what the talking zone does
    tap(g, "Npc");
    // The order is part of the check: clip, then trigger, then the log line.
    EXPECT_EQ(eventsOfLastFrame(g),
              (std::vector<std::string>{"audio: Npc npc0", "anim: Npc wave", "log: Tapped: Npc"}));
    // The first line was already on show, so the first tap moves to index 1, while clips and
    // triggers begin at index 0.
    EXPECT_EQ(lineOnShow(g, {"N0", "N1", "N2"}), 1);
    EXPECT_EQ(lineOnShow(g, {"M0", "M1"}), 0);
    EXPECT_TRUE(g.obj("CharInfo")->activeSelf());
    EXPECT_FALSE(g.obj("PlayerInfo")->activeSelf());
    // The turn passes through the colliders: the tapped side closes and the other side opens.
    EXPECT_TRUE(colliderOn(g, "Me"));
    EXPECT_FALSE(colliderOn(g, "Npc"));
    EXPECT_FALSE(g.obj("TalkZone")->activeSelf());
}

TEST(Talk, PlayerTapSpeaksSwitchesPanelsAndHandsTurnBack) {
    TestGame g({{"Main", kTalkScene}});
    g.run(1);
    // The character goes first so that CharInfo is on and PlayerInfo off, which the player's tap
    // must then reverse.
    tap(g, "Npc");
    tap(g, "Me");
    EXPECT_EQ(eventsOfLastFrame(g),
              (std::vector<std::string>{"audio: Me me0", "anim: Me shrug", "log: Tapped: Me"}));
    EXPECT_EQ(lineOnShow(g, {"M0", "M1"}), 1);
    EXPECT_EQ(lineOnShow(g, {"N0", "N1", "N2"}), 1); // the character's line stays
    EXPECT_FALSE(g.obj("CharInfo")->activeSelf());
    EXPECT_TRUE(g.obj("PlayerInfo")->activeSelf());
    EXPECT_FALSE(colliderOn(g, "Me"));
    EXPECT_TRUE(colliderOn(g, "Npc"));
}

TEST(Talk, CharacterCyclesKeepIndependentCounters) {
    // Three lines, three clips and three triggers: lines 1,2,0,1,2; clips 0,1,2,none,0;
    // triggers 0,1,2,0,1.
    struct Turn {
        int line;
        std::vector<std::string> events;
    };
    // Clips take four steps, the last one silent, while lines and triggers take three. On the
    // fourth tap the trigger is therefore back at wave with no audio event, and on the fifth npc0
    // sounds together with nod.
    const std::vector<Turn> turns = {
        {1, {"audio: Npc npc0", "anim: Npc wave", "log: Tapped: Npc"}},
        {2, {"audio: Npc npc1", "anim: Npc nod", "log: Tapped: Npc"}},
        {0, {"audio: Npc npc2", "anim: Npc bow", "log: Tapped: Npc"}},
        {1, {"anim: Npc wave", "log: Tapped: Npc"}},
        {2, {"audio: Npc npc0", "anim: Npc nod", "log: Tapped: Npc"}},
    };
    TestGame g({{"Main", kTalkScene}});
    g.run(1);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE("tap " + std::to_string(i + 1));
        tap(g, "Npc");
        EXPECT_EQ(lineOnShow(g, {"N0", "N1", "N2"}), turns[i].line);
        EXPECT_EQ(eventsOfLastFrame(g), turns[i].events);
    }
}

TEST(Talk, CharacterAndPlayerCountersAreSeparate) {
    TestGame g({{"Main", kTalkScene}});
    g.run(1);
    tap(g, "Npc");
    tap(g, "Npc");
    tap(g, "Me");
    // The player starts its own cycles from the beginning.
    EXPECT_EQ(eventsOfLastFrame(g),
              (std::vector<std::string>{"audio: Me me0", "anim: Me shrug", "log: Tapped: Me"}));
    EXPECT_EQ(lineOnShow(g, {"M0", "M1"}), 1);
    // This is the character's third tap, and it gets the third clip and trigger: the player's tap
    // in between did not advance the character's cycles.
    tap(g, "Npc");
    EXPECT_EQ(eventsOfLastFrame(g),
              (std::vector<std::string>{"audio: Npc npc2", "anim: Npc bow", "log: Tapped: Npc"}));
    EXPECT_EQ(lineOnShow(g, {"N0", "N1", "N2"}), 0);
}

TEST(Talk, OnlyThePlayersHandOverSwitchesThePanels) {
    TestGame g({{"Main", kTalkScene}});
    g.run(1);
    g.run(1, "0 call Npc TapCharacter PlaycharacterNextAudio");
    // Called on its own, the character's operation passes the turn and hides the zone but leaves
    // both panels on. On this side the panels are switched by the tap itself, whereas the player's
    // operation below switches them too.
    EXPECT_TRUE(g.obj("CharInfo")->activeSelf());
    EXPECT_TRUE(g.obj("PlayerInfo")->activeSelf());
    EXPECT_TRUE(colliderOn(g, "Me"));
    EXPECT_FALSE(g.obj("TalkZone")->activeSelf());
    EXPECT_TRUE(g.has("audio: Npc npc0"));
    EXPECT_FALSE(g.has("log: Tapped: Npc"));

    g.run(1, "0 call Me TapPlayer PlayPlayerNextAudio");
    EXPECT_FALSE(g.obj("CharInfo")->activeSelf());
    EXPECT_TRUE(g.obj("PlayerInfo")->activeSelf());
    EXPECT_TRUE(colliderOn(g, "Npc"));
    EXPECT_FALSE(colliderOn(g, "Me"));
    // Lines move only on a tap or NextText.
    EXPECT_EQ(lineOnShow(g, {"M0", "M1"}), 0);
}

TEST(Talk, NextTextMovesOnlyTheLines) {
    TestGame g({{"Main", kTalkScene}});
    g.run(1);
    // All three calls run in the same frame. The player has two lines, so two steps go 0, 1, 0 and
    // end where they began; the character's single step goes from 0 to 1.
    g.run(1, "0 call Me TapPlayer NextText\n0 call Me TapPlayer NextText\n0 call Npc TapCharacter NextText");
    EXPECT_EQ(lineOnShow(g, {"M0", "M1"}), 0);
    EXPECT_EQ(lineOnShow(g, {"N0", "N1", "N2"}), 1);
    EXPECT_FALSE(colliderOn(g, "Me"));
    EXPECT_TRUE(g.obj("PlayerInfo")->activeSelf());
    // The tap after it continues from there.
    tap(g, "Npc");
    EXPECT_EQ(lineOnShow(g, {"N0", "N1", "N2"}), 2);
}

TEST(Talk, NoTriggerNamesWarnsButTheTurnStillHappens) {
    TestGame g({{"Main", talkScene({{"animationNames: [wave, nod, bow]", "animationNames: []"}})}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    tap(g, "Npc");
    tap(g, "Npc");
    EXPECT_EQ(g.count("warning: No animation names provided."), 2);
    // On the second tap the warning stands where the trigger event would be, between the clip and
    // the log line.
    EXPECT_EQ(eventsOfLastFrame(g),
              (std::vector<std::string>{"audio: Npc npc1", "warning: No animation names provided.",
                                        "log: Tapped: Npc"}));
    EXPECT_EQ(lineOnShow(g, {"N0", "N1", "N2"}), 2);
}

TEST(Talk, OneLineStaysShownAndOneTriggerFiresEveryTime) {
    // The player has one trigger name; give it one line too.
    TestGame g({{"Main", talkScene({{"texts: [M0, M1]", "texts: [M0]"}})}});
    g.run(1);
    for (int i = 0; i < 3; ++i) {
        tap(g, "Me");
        // With a single line the next line is the current one, so a step must leave it active
        // instead of hiding it.
        EXPECT_TRUE(g.obj("M0")->activeSelf());
    }
    EXPECT_EQ(g.count("anim: Me shrug"), 3);
}

TEST(Talk, NoClipsMeansSilentTurns) {
    TestGame g({{"Main", talkScene({{"audioClips: [me0, me1]", "audioClips: []"}})}});
    g.run(1);
    tap(g, "Me");
    tap(g, "Me");
    EXPECT_EQ(g.count("log: Tapped: Me"), 2);
    for (auto& e : g.events())
        EXPECT_NE(e.rfind("audio:", 0), 0u) << e;
}

TEST(Talk, MissingPanelAbandonsTheRestOfTheTap) {
    // The first match for playerinfo is the character's own field, so the player keeps its panel.
    // CharInfo starts inactive so that a tap that got as far as showing it would be noticed.
    TestGame g({{"Main", talkScene({{"playerinfo: PlayerInfo", "playerinfo: ~"},
                                    {"- name: CharInfo", "- {name: CharInfo, active: false}"}})}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    tap(g, "Npc");
    // The line moved before the fault; nothing after it happened.
    EXPECT_EQ(lineOnShow(g, {"N0", "N1", "N2"}), 1);
    EXPECT_FALSE(g.obj("CharInfo")->activeSelf());
    EXPECT_FALSE(colliderOn(g, "Me"));
    EXPECT_TRUE(g.obj("TalkZone")->activeSelf());
    EXPECT_FALSE(g.has("log: Tapped: Npc"));
}

// Camera operations, with and without a virtual camera.
struct CamCase {
    // Used as the test name suffix, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    const char* script;
    // When false, the scene is loaded with kNoCamera, which clears the field on both sides but
    // keeps the VCam object.
    bool withCamera;
    const char* follow; // expected follow target id
    bool controls;      // PlayerController active afterwards
    bool back;          // TPCbtn active afterwards
};

class TalkCamera : public ::testing::TestWithParam<CamCase> {};

TEST_P(TalkCamera, SetsFollowTargetControlsAndReturnButton) {
    const CamCase& c = GetParam();
    TestGame g({{"Main", c.withCamera ? talkScene() : talkScene({kNoCamera})}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    g.run(1, c.script);
    // VCam exists in both kinds of case, so its follow target can be read even when neither side
    // refers to it.
    GameObject* follow = g.comp<VirtualCamera>("VCam")->follow.get();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->id, c.follow);
    EXPECT_EQ(g.obj("Controls")->activeSelf(), c.controls);
    EXPECT_EQ(g.obj("Back")->activeSelf(), c.back);
}

// The character's face camera hides the controls and the player's leaves them on; both show the
// return button. switchTarget undoes this from either side, even if the other side began it. The
// cases without a camera expect the scene's starting values: Behind, controls on, button off.
INSTANTIATE_TEST_SUITE_P(
    Ops, TalkCamera,
    ::testing::Values(
        CamCase{"CharacterFaceCam", "0 call Npc TapCharacter CharacterFaceCam", true, "NpcFace", false, true},
        CamCase{"PlayerFaceCamLeavesControls", "0 call Me TapPlayer PlayerFaceCam", true, "MeFace", true,
                true},
        CamCase{"CharacterBack",
                "0 call Npc TapCharacter CharacterFaceCam\n0 call Npc TapCharacter switchTarget", true,
                "Behind", true, false},
        CamCase{"PlayerBackAfterCharacter",
                "0 call Npc TapCharacter CharacterFaceCam\n0 call Me TapPlayer switchTarget", true, "Behind",
                true, false},
        CamCase{"CharacterFaceCamWithoutCamera", "0 call Npc TapCharacter CharacterFaceCam", false, "Behind",
                true, false},
        CamCase{"PlayerFaceCamWithoutCamera", "0 call Me TapPlayer PlayerFaceCam", false, "Behind", true,
                false},
        CamCase{"SwitchTargetWithoutCamera",
                "0 call Npc TapCharacter switchTarget\n0 call Me TapPlayer switchTarget", false, "Behind",
                true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TalkCamera, SwitchTargetWithoutCameraTouchesNothing) {
    // The scene starts with the same controls and button state that switchTarget leaves behind, so
    // the table above cannot tell doing nothing from doing the work. Here both are reversed, and
    // any switch would show.
    TestGame g({{"Main", talkScene({kNoCamera,
                                    {"- name: Controls", "- {name: Controls, active: false}"},
                                    {"- {name: Back, active: false}", "- name: Back"}})}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    g.run(1, "0 call Npc TapCharacter switchTarget\n0 call Me TapPlayer switchTarget");
    EXPECT_FALSE(g.obj("Controls")->activeSelf());
    EXPECT_TRUE(g.obj("Back")->activeSelf());
}

} // namespace
} // namespace wf
