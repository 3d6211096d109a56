// Goals that open a level's exit, the level-complete panel with Next and Replay, and the
// end of a run that names its cause and stops play.
#include "engine/core/context.h"
#include "engine/ui/ui.h"
#include "game/common/names.h"
#include "game/flow/goal.h"
#include "game/flow/level_exit.h"
#include "game/flow/run_end.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace wf {
namespace {

using test::TestGame;

// A level whose exit (at z = 20) needs a counted goal (`goal` is its source's fields) and
// whose completion trigger is a MoveToNextLevel; "Next" is the scene after it.
std::string exitScene(const std::string& goal, const std::string& extra = "") {
    // The goal text lands inside the Goal component, so a caller must indent its fields by eight
    // spaces to line up with caption and required. FinishLine lies inside the gate's own trigger
    // and loads the next scene when the player touches it, so it has to be inactive while the exit
    // is closed.
    return R"(objects:
  - name: Player
    id: player
    tag: Player
    components:
      - {type: SphereCollider, radius: 0.5}
  - name: GoalKeeper
    id: goal
    components:
      - type: Goal
        caption: Bring the crates
        required: 2
        label: progress
)" + goal + R"(
  - {name: Progress, id: progress, components: [{type: RectTransform}, {type: Text}]}
  - name: Gate
    id: gate
    position: [0, 0, 20]
    components:
      - {type: BoxCollider, size: [4, 4, 2], isTrigger: true}
      - type: LevelExit
        goals: [goal]
        closedLook: barrier
        openLook: glow
        message: note
        messageText: noteText
        panel: done
        scoreText: doneScore
        bestText: doneBest
        timeText: doneTime
        completion: finishLine
    children:
      - {name: Barrier, id: barrier}
      - {name: Glow, id: glow}
      - {name: FinishLine, id: finishLine, components: [{type: BoxCollider, size: [2, 2, 2], isTrigger: true}, {type: MoveToNextLevel}]}
  - {name: Note, id: note, components: [{type: RectTransform}]}
  - {name: NoteText, id: noteText, components: [{type: RectTransform}, {type: Text}]}
  - name: Done
    id: done
    components: [{type: RectTransform}]
    children:
      - {name: DoneScore, id: doneScore, components: [{type: RectTransform}, {type: Text}]}
      - {name: DoneBest, id: doneBest, components: [{type: RectTransform}, {type: Text}]}
      - {name: DoneTime, id: doneTime, components: [{type: RectTransform}, {type: Text}]}
)" + extra;
}

// Activity in the hierarchy takes the parents into account, so a child of a hidden object reads as
// hidden too.
bool active(TestGame& g, const std::string& id) {
    return g.obj(id)->activeInHierarchy();
}

// Two things on the stand, one beside it, one carried over it and one inactive on it.
std::string zoneScene() {
    // The stand's box covers x 8 to 12, y 0 to 2 and z -2 to 2. A and B lie inside it and C, at x
    // = 14, outside. Held is offset by 10 from a player at the origin, which puts it at the stand
    // while it still has a carrier.
    return R"(objects:
  - name: Player
    id: player
    tag: Player
    components:
      - {type: SphereCollider, radius: 0.5}
    children:
      - {name: Held, id: held, tag: Crate, position: [10, 0, 0]}
  - name: Stand
    id: stand
    position: [10, 0, 0]
    components:
      - {type: BoxCollider, center: [0, 1, 0], size: [4, 2, 4], isTrigger: true}
      - {type: Goal, zoneTags: [Crate, Barrel], required: 3, label: progress}
  - {name: Progress, id: progress, components: [{type: RectTransform}, {type: Text}]}
  - {name: A, id: a, tag: Crate, position: [11, 0.5, 1]}
  - {name: B, id: b, tag: Barrel, position: [9, 0.5, -1.5]}
  - {name: C, id: c, tag: Crate, position: [14, 0.5, 0]}
  - {name: D, id: d, tag: Crate, active: false, position: [10, 0.5, 0]}
)";
}

TEST(Goal, ZoneCountsWhatLiesInsideAndNobodyCarries) {
    TestGame g({{"Main", zoneScene()}});
    // The message is streamed only when the assertion fails, so the fault list is not indexed
    // while the scene is ok.
    ASSERT_TRUE(g.ok()) << g.faults()[0].message;
    g.run(2);
    // The held crate, the one outside and the inactive one are not counted.
    EXPECT_EQ(g.comp<Goal>("stand")->count, 2);
    EXPECT_EQ(g.comp<Text>("progress")->text, "2 / 3");
    EXPECT_FALSE(g.comp<Goal>("stand")->met());
    // C comes to x = 10, inside the box, and brings the count to the required 3. Frame numbers in
    // a script count from the start of this run call, not from the start of the game.
    g.run(2, "0 move c 10 0.5 0.5\n");
    EXPECT_EQ(g.comp<Goal>("stand")->count, 3);
    EXPECT_TRUE(g.comp<Goal>("stand")->met());
    // Taken off the stand again: the goal is no longer met.
    g.run(2, "0 move a 30 0.5 0\n");
    // The count follows what lies on the stand now, so it can fall as well as rise.
    EXPECT_EQ(g.comp<Goal>("stand")->count, 2);
}

TEST(Goal, CounterCountsFromItsValueAtStart) {
    TestGame g({{"Main", exitScene("        counter: drag\n        format: \"{n} of {required} points\"")}});
    ASSERT_TRUE(g.ok()) << g.faults()[0].message;
    // Set before the first frame, 500 becomes the base that later values are measured from. Taken
    // as it stands, it would already exceed the required 2 and open the exit at once.
    g.engine().counter("drag") = 500;
    g.run(2);
    EXPECT_EQ(g.comp<Text>("progress")->text, "0 of 2 points");
    g.engine().counter("drag") += 2;
    g.run(1);
    EXPECT_EQ(g.comp<Goal>("goal")->count, 2);
    // One frame is enough for the goal to count and for the exit to act on it.
    EXPECT_TRUE(g.comp<LevelExit>("gate")->open);
}

TEST(Goal, TouchesCountDistinctThingsAndHideThem) {
    TestGame g({{"Main", R"(objects:
  - name: Player
    id: player
    tag: Player
    components:
      - {type: SphereCollider, radius: 0.5}
      - {type: Goal, touchTag: Crystal, hideTouched: true, required: 2}
  - {name: C1, id: c1, tag: Crystal, position: [0, 0, 3], components: [{type: BoxCollider, isTrigger: true}]}
  - {name: C2, id: c2, tag: Crystal, position: [0, 0, 6], components: [{type: BoxCollider, isTrigger: true}]}
  - {name: Rock, id: rock, position: [0, 0, 9], components: [{type: BoxCollider, isTrigger: true}]}
)"}});
    ASSERT_TRUE(g.ok()) << g.faults()[0].message;
    g.run(3, "1 move player 0 0 3\n");
    EXPECT_EQ(g.comp<Goal>("player")->count, 1);
    EXPECT_FALSE(g.obj("c1")->activeSelf());
    // Back over the same place, then past the other crystal and a thing of another tag.
    g.run(6, "0 move player 0 0 0\n1 move player 0 0 3\n3 move player 0 0 6\n5 move player 0 0 9\n");
    // The second visit to c1 adds nothing and c2 adds one. The rock lacks the touch tag, so it is
    // neither counted nor hidden.
    EXPECT_EQ(g.comp<Goal>("player")->count, 2);
    EXPECT_TRUE(g.comp<Goal>("player")->met());
    EXPECT_TRUE(g.obj("rock")->activeSelf());
}

TEST(Goal, TapsCountTheTapMessages) {
    TestGame g({{"Main", R"(objects:
  - {name: Speaker, id: speaker, components: [{type: Goal, countTaps: true, required: 3}]}
  - {name: Other, id: other, components: [{type: Goal, required: 1}]}
)"}});
    ASSERT_TRUE(g.ok());
    // Other gets one tap, which would meet its required 1 if it were counted.
    g.run(4, "1 call speaker Goal OnTap\n2 call speaker Goal OnTap\n2 call other Goal OnTap\n");
    EXPECT_EQ(g.comp<Goal>("speaker")->count, 2);
    // A goal without a source counts nothing, taps included.
    EXPECT_EQ(g.comp<Goal>("other")->count, 0);
}

TEST(LevelExit, ClosedUntilTheGoalIsMetAndSaysWhatIsMissing) {
    TestGame g({{"Main", exitScene("        counter: drag")}, {"Next", "objects: []"}});
    ASSERT_TRUE(g.ok()) << g.faults()[0].message;
    g.run(2);
    EXPECT_TRUE(active(g, "barrier"));
    EXPECT_FALSE(active(g, "glow"));
    EXPECT_FALSE(active(g, "finishLine"));
    // Into the closed exit: a message names the goal; nothing loads.
    g.run(3, "0 move player 0 0 20\n");
    EXPECT_TRUE(active(g, "note"));
    // The text is the goal's caption followed by its count and the required number.
    EXPECT_EQ(g.comp<Text>("noteText")->text, "Bring the crates (0 / 2)");
    g.run(2, "0 move player 0 0 0\n");
    EXPECT_FALSE(active(g, "note"));
    EXPECT_FALSE(g.has("load: Next 1"));
    // The completion trigger raises this key when touched, so 0 shows that it stayed out of reach.
    EXPECT_EQ(g.prefs().getInt(names::kKeyLevelAt, 0), 0);

    g.engine().counter("drag") += 2;
    g.run(2);
    // The player is back at the origin, so the change of look depends on the goal alone.
    EXPECT_FALSE(active(g, "barrier"));
    EXPECT_TRUE(active(g, "glow"));
}

TEST(LevelExit, OpenExitShowsThePanelPausesAndNextCompletes) {
    TestGame g({{"Main", exitScene("        counter: drag")}, {"Next", "objects: []"}});
    ASSERT_TRUE(g.ok());
    g.run(2);
    // One more than required, so the checks below can tell the real count from a capped one: the
    // score reads 3 / 2.
    g.engine().counter("drag") += 3;
    g.run(50, "0 move player 0 0 20\n");
    auto* exit = g.comp<LevelExit>("gate");
    EXPECT_TRUE(exit->finished);
    EXPECT_TRUE(active(g, "done"));
    EXPECT_TRUE(g.engine().paused());
    EXPECT_EQ(g.comp<Text>("doneScore")->text, "3 / 2");
    EXPECT_EQ(g.comp<Text>("progress")->text, "3 / 2");
    EXPECT_EQ(g.comp<Text>("doneBest")->text, "3");
    // Only the two frames before the move count, about 0.04 s, which shows as 0.0. The rest of the
    // 50 frames pass under the pause and add nothing.
    EXPECT_EQ(g.comp<Text>("doneTime")->text, "0:00.0");
    // Time stands still under the panel, and nothing loads until Next.
    double t = g.engine().time();
    g.run(5);
    EXPECT_EQ(g.engine().time(), t);
    EXPECT_FALSE(g.has("load: Next 1"));
    // A pause menu's Resume over the panel: the game stands still again.
    g.engine().pause(g.obj("player"));
    g.engine().resume();
    g.run(2);
    // The exit pauses again within two frames, so a Resume from elsewhere cannot set the finished
    // level running.
    EXPECT_TRUE(g.engine().paused());
    g.run(3, "0 call gate LevelExit Next\n");
    EXPECT_TRUE(g.has("load: Next 1"));
    // Next has build index 1, which is the value saved here. The 0 at the end of the two keys
    // below is the build index of this level.
    EXPECT_EQ(g.prefs().getInt(names::kKeyLevelAt, 0), 1);
    EXPECT_EQ(g.prefs().getInt("LevelBest0", -1), 3);
    EXPECT_EQ(g.prefs().getInt("LevelTime0", -1), 0);
}

TEST(LevelExit, ReplayLoadsTheLevelAgainAndKeepsTheBestTime) {
    TestGame g({{"Main", exitScene("        counter: drag")}, {"Next", "objects: []"}});
    ASSERT_TRUE(g.ok());
    // Times are kept in tenths of a second, so 5 reads as 0:00.5.
    g.prefs().setInt("LevelTime0", 5);
    g.engine().counter("drag") = 0;
    g.run(2);
    g.engine().counter("drag") += 2;
    // Two frames before this call and 40 within it put the player at the exit after about 42 x
    // 0.02 = 0.84 s, which is 8 tenths and must not replace the stored 5.
    g.run(60, "40 move player 0 0 20\n");
    // About 0.8 s against a best of 0.5 s.
    EXPECT_EQ(g.comp<Text>("doneTime")->text, "0:00.8  (best 0:00.5)");
    EXPECT_EQ(g.prefs().getInt("LevelTime0", -1), 5);
    // The first load of Main logs the same event, so without clearing the list the check below
    // would pass even if Replay did nothing.
    g.clearEvents();
    g.run(3, "0 call gate LevelExit Replay\n");
    EXPECT_TRUE(g.has("load: Main 0"));
    // The pause of the panel must end with the reload, or the new attempt would start standing
    // still.
    EXPECT_FALSE(g.engine().paused());
}

// The player, with its end of run, next to a hazard of the given tag; a panel that a test
// shows as another component would.
std::string runEndScene(const std::string& hazardTag) {
    // The panel starts inactive, and its GAME OVER text gives way to the cause. The four texts are
    // distinct, so a wrong choice of cause shows at once.
    return R"(objects:
  - name: Player
    id: player
    tag: Player
    components:
      - {type: SphereCollider, radius: 0.5}
      - {type: RunEnd, panel: over, causeText: overText, fellText: You fell., shotText: You were shot., hurtText: You got hurt., otherText: Out of time., delay: 0.5}
  - {name: Hazard, id: hazard, tag: )" +
           hazardTag + R"(, position: [0, 0, 5], components: [{type: BoxCollider, isTrigger: true}]}
  - name: Over
    id: over
    active: false
    components: [{type: RectTransform}]
    children:
      - {name: OverText, id: overText, components: [{type: RectTransform}, {type: Text, text: GAME OVER}]}
)";
}

// Without a touch the player stays at the origin, five units from the hazard, so the tag is
// present in the scene but no contact takes place.
struct CauseCase {
    const char* tag;
    bool touch;
    const char* text;
};

class RunEndCause : public ::testing::TestWithParam<CauseCase> {};

TEST_P(RunEndCause, NamesTheLastHarmAndStopsPlayAfterTheDelay) {
    const CauseCase& c = GetParam();
    TestGame g({{"Main", runEndScene(c.tag)}});
    ASSERT_TRUE(g.ok()) << g.faults()[0].message;
    // The contact has to come before the panel is shown, because the cause names harm that has
    // already happened by then.
    g.run(3, c.touch ? "1 move player 0 0 5\n" : "");
    // Showing the panel is what marks the end of the run; the test makes no call to RunEnd itself.
    g.obj("over")->setActive(true);
    g.run(2);
    EXPECT_EQ(g.comp<Text>("overText")->text, c.text);
    // Two frames are 0.04 s, short of the 0.5 s delay. With the 30 frames that follow, 0.64 s have
    // passed and play must have stopped.
    EXPECT_FALSE(g.engine().paused());
    g.run(30);
    EXPECT_TRUE(g.engine().paused());
    EXPECT_TRUE(g.comp<RunEnd>("player")->ended);
}

// Three tags have a text of their own. Touching Health is no harm, and a DeadZone that was never
// touched is no cause, so both fall back to the other text. The suffix keeps the two DeadZone
// cases apart, since test names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Causes, RunEndCause,
    ::testing::Values(CauseCase{"DeadZone", true, "You fell."}, CauseCase{"Bullet", true, "You were shot."},
                      CauseCase{"Damage", true, "You got hurt."}, CauseCase{"Health", true, "Out of time."},
                      CauseCase{"DeadZone", false, "Out of time."}),
    [](const auto& info) { return std::string(info.param.tag) + (info.param.touch ? "Touched" : "Far"); });

} // namespace
} // namespace wf
