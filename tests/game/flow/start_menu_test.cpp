/*
 * Plays the way into the game frame by frame: a splash image that fades and then loads the next
 * scene, a menu that steps through its screens, and a button that shrinks on press and acts half a
 * second after release. Small builders put the scene text together, and results are read from the
 * trace, component fields and transforms. A frame lasts 0.02 s, which is how frame counts become
 * seconds here. State carries over between run calls on the same TestGame while script frames
 * start again at 0, so the order of the runs matters.
 */
#include "engine/runtime/engine.h"
#include "engine/ui/ui.h"
#include "game/flow/splash.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace wf {
namespace {

using test::TestGame;

// The frame at which `line` was traced first, if at all.
std::optional<int> frameOf(const TestGame& g, const std::string& line) {
    // A framed line is the frame number, a space and the trace line. Only the first space splits
    // it, because the trace line has spaces of its own: "0 load: StartMenu 1" gives frame 0 for
    // "load: StartMenu 1".
    for (const std::string& e : g.framedEvents()) {
        auto space = e.find(' ');
        if (e.substr(space + 1) == line) return std::stoi(e.substr(0, space));
    }
    return std::nullopt;
}

// The fields are pasted into an inline YAML map, so they must be comma-separated pairs. The image
// starts opaque and tinted, which lets the fade test see that the alpha starts again from 0 and
// that the red stays at 0.2.
std::string splashScene(const std::string& splashFields) {
    return R"(objects:
  - name: SplashImage
    components:
      - {type: Image, color: [0.2, 0.4, 0.6, 1]}
  - name: Runner
    components:
      - {type: Splash, )" +
           splashFields + "}\n";
}

// The time scale is 0 before the first frame, yet the load must come in frame 0, so it cannot wait
// for scaled time to pass. Three frames are run to show that it is not requested again.
TEST(Splash, WithoutAnImageLoadsTheNextBuildIndexAtStartAndResetsTheTimeScale) {
    TestGame g({{"Splash", splashScene("splashTexture: ~")}, {"StartMenu", "objects: []"}});
    ASSERT_TRUE(g.ok());
    g.engine().setTimeScale(0); // as a paused game-over screen would leave it
    g.run(3);
    EXPECT_EQ(frameOf(g, "load: StartMenu 1"), 0);
    EXPECT_EQ(g.count("load: StartMenu 1"), 1);
    EXPECT_FLOAT_EQ(g.engine().timeScale(), 1);
}

// At one unit of alpha a second the peak equals animationTime, and the whole sequence takes twice
// animationTime plus stayTime. With 2 and 2 that is a peak of 2 and a load after 6 s.
struct FadeCase {
    const char* fields;
    float peakAlpha;  // the alpha reached at the end of the fade-in (not clamped)
    double loadAfter; // seconds until the next scene is shown
};

class SplashFade : public ::testing::TestWithParam<FadeCase> {};

// The alpha starts from 0, climbs by one a second, holds, falls back by one a second and
// is never clamped; the next scene loads only after the whole sequence.
TEST_P(SplashFade, FadesInHoldsFadesOutThenLoads) {
    const FadeCase& c = GetParam();
    TestGame g({{"Splash", splashScene(std::string("splashTexture: SplashImage, ") + c.fields)},
                {"StartMenu", "objects: []"}});
    ASSERT_TRUE(g.ok());
    // Both start outside the range the fade can reach, so a phase that never runs fails the checks
    // after the loop.
    float peak = -1, lastFadeOut = 99;
    bool sawHold = false;
    // 600 frames are 12 s, twice the longest case, so a load that never comes ends in a failed
    // check and not in an endless loop. Running one frame at a time lets each alpha be sampled
    // together with its state.
    for (int k = 0; k < 600 && !g.has("load: StartMenu 1"); ++k) {
        g.run(1);
        // Once the next scene has replaced this one, Runner is gone and its components can no
        // longer be read.
        if (!g.obj("Runner")) break;
        int state = g.comp<Splash>("Runner")->state;
        float alpha = g.comp<Image>("SplashImage")->color.a;
        EXPECT_FLOAT_EQ(g.comp<Image>("SplashImage")->color.r, 0.2f);
        // States 0, 1 and 2 are the fade-in, the hold and the fade-out. The peak is collected
        // during state 0 and is what the hold is measured against.
        if (state == 0) peak = std::max(peak, alpha);
        if (state == 1) {
            sawHold = true;
            EXPECT_NEAR(alpha, peak, 1e-4) << "the alpha holds still";
        }
        if (state == 2) lastFadeOut = alpha;
    }
    // This holds for a stayTime of 0 too: the hold state must be visible after at least one frame.
    EXPECT_TRUE(sawHold);
    // The alpha moves by 0.02 a frame, so 0.03 accepts a phase that ends one frame early or late,
    // but not two.
    EXPECT_NEAR(peak, c.peakAlpha, 0.03);
    EXPECT_NEAR(lastFadeOut, 0, 0.03);
    auto loaded = frameOf(g, "load: StartMenu 1");
    ASSERT_TRUE(loaded);
    // The tolerance is five frames: 4 s is frame 200, so roughly frames 195 to 205 pass.
    EXPECT_NEAR(*loaded * 0.02, c.loadAfter, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Timings, SplashFade,
                         ::testing::Values(FadeCase{"animationTime: 1, stayTime: 2", 1.0f, 4.0},
                                           FadeCase{"animationTime: 2, stayTime: 2", 2.0f, 6.0},
                                           FadeCase{"animationTime: 0.5, stayTime: 0", 0.5f, 1.0}));

// All four screens start inactive, so an intro that shows after the first frame was switched on by
// the component.
const char* kMenuScene = R"(objects:
  - name: Menu
    components:
      - {type: SplashMenuController, introvideo: Intro, StartScreen: Start, QuickPlayScreen: Quick, GameScreen: Game}
  - {name: Intro, active: false}
  - {name: Start, active: false}
  - {name: Quick, active: false}
  - {name: Game, active: false}
)";

std::vector<bool> screens(TestGame& g) {
    return {g.obj("Intro")->activeSelf(), g.obj("Start")->activeSelf(), g.obj("Quick")->activeSelf(),
            g.obj("Game")->activeSelf()};
}

// Each run continues from the screen the one before it left, and exactly one flag is true after
// each step. Leaving out a step would change what the later ones start from.
TEST(SplashMenuController, ShowsTheIntroAtStartAndStepsOneScreenPerOperation) {
    TestGame g({{"StartMenu", kMenuScene}, {"LevelSelectScene", "objects: []"}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    EXPECT_EQ(screens(g), (std::vector<bool>{true, false, false, false}));
    g.run(1, "0 call Menu SplashMenuController Skipintrovideo");
    EXPECT_EQ(screens(g), (std::vector<bool>{false, true, false, false}));
    g.run(1, "0 call Menu SplashMenuController StartGame");
    EXPECT_EQ(screens(g), (std::vector<bool>{false, false, true, false}));
    g.run(1, "0 call Menu SplashMenuController SinglePlayer");
    EXPECT_EQ(screens(g), (std::vector<bool>{false, false, false, true}));
    g.run(2, "0 call Menu SplashMenuController ChangeToScene LevelSelectScene");
    EXPECT_TRUE(g.has("load: LevelSelectScene 1"));
}

TEST(SplashMenuController, OperationsDoNotCheckWhichScreenShows) {
    TestGame g({{"StartMenu", kMenuScene}});
    ASSERT_TRUE(g.ok());
    g.run(2, "1 call Menu SplashMenuController SinglePlayer");
    // The intro is still up: the step only hides the quick-play screen and shows the game.
    EXPECT_EQ(screens(g), (std::vector<bool>{true, false, false, true}));
}

// A menu with one pressable button; `flags` are extra btnScale fields.
constexpr const char* kLinks =
    "socialPageLink1: 'https://s.example.com/1', socialPageLink2: 'https://s.example.com/2', "
    "developerPageLink1: 'https://d.example.com/1', developerPageLink2: 'https://d.example.com/2', "
    "appPageLink1: 'https://a.example.com/1', appPageLink2: 'https://a.example.com/2'";

// The link fields ending in 1 are opened by the delayed actions after a release, those ending in 2
// by the direct operations, so a URL in the trace tells which path ran. The comma before the flags
// is added only when there are some, and a caller can replace all six links with its own text.
std::string buttonScene(const std::string& flags, bool withAudio = true, const std::string& links = kLinks) {
    return std::string(R"(objects:
  - name: Btn
    position: [640, 300, 0]
    components:
      - {type: RectTransform, size: [200, 80]}
      - {type: Button, onClick: []}
)") + (withAudio ? "      - {type: AudioSource}\n" : "") +
           "      - {type: btnScale, btnClick: click.wav, " + links + (flags.empty() ? "" : ", " + flags) +
           "}\n  - {name: Sound, active: true}\n";
}

std::vector<std::string> linesOf(const TestGame& g, const std::string& category) {
    std::vector<std::string> out;
    for (const std::string& e : g.events())
        if (e.rfind(category, 0) == 0) out.push_back(e);
    return out;
}

// The scales come from the ActiveScale and InitialScale fields and not from the transform. Both
// set z to 0, so the button does not get back the z of 1 it had before the first press.
TEST(btnScale, ShrinksOnPressAndRestoresHalfASecondAfterRelease) {
    TestGame g({{"Menu", buttonScene("InitialScale: 1.5, ActiveScale: 0.5")}});
    ASSERT_TRUE(g.ok());
    g.run(3, "1 press Btn");
    EXPECT_TRUE(g.has("audio: Btn click.wav"));
    EXPECT_EQ(g.obj("Btn")->transform().localScale(), Vec3(0.5f, 0.5f, 0));
    g.run(20, "0 release Btn"); // 0.4 s after the release: not yet
    EXPECT_EQ(g.obj("Btn")->transform().localScale(), Vec3(0.5f, 0.5f, 0));
    // Together with the 20 frames before, this is 0.6 s after the release, past the half second.
    g.run(10);
    EXPECT_EQ(g.obj("Btn")->transform().localScale(), Vec3(1.5f, 1.5f, 0));
}

// A shrink would have set z to 0, so a scale of exactly 1 on all axes shows that the press stopped
// before reaching it.
TEST(btnScale, WithoutAnAudioSourceThePressIsAbandonedBeforeTheShrink) {
    TestGame g({{"Menu", buttonScene("", false)}});
    ASSERT_TRUE(g.ok());
    g.run(3, "1 press Btn");
    EXPECT_EQ(g.obj("Btn")->transform().localScale(), Vec3(1));
}

struct ActionCase {
    const char* flags;
    std::vector<std::string> urlsPerAction; // in the order opened
    bool loadsLevelSelect;
};

class btnScaleAction : public ::testing::TestWithParam<ActionCase> {};

// Two releases 0.2 s apart each schedule their own action, so everything happens twice.
TEST_P(btnScaleAction, EachReleaseRunsTheFlaggedActions) {
    const ActionCase& c = GetParam();
    TestGame g({{"Menu", buttonScene(c.flags)}, {"LevelSelectScene", "objects: []"}});
    ASSERT_TRUE(g.ok());
    // The clicks are ten frames apart. Their actions fall due half a second, or 25 frames, later,
    // near frames 26 and 36, so 40 frames cover both.
    g.run(40, "1 click Btn\n11 click Btn");
    std::vector<std::string> expected;
    // One release opens its links in the listed order and the second repeats the whole list. With
    // links A and B the trace must read A, B, A, B and not A, A, B, B.
    for (int twice = 0; twice < 2; ++twice)
        for (const std::string& u : c.urlsPerAction)
            expected.push_back("url: " + u);
    if (c.loadsLevelSelect) {
        // The first action's load replaces the scene before the second action is due.
        EXPECT_EQ(g.count("load: LevelSelectScene 1"), 1);
        return;
    }
    EXPECT_EQ(linesOf(g, "url"), expected);
    EXPECT_FALSE(g.has("load: LevelSelectScene 1"));
    EXPECT_EQ(g.obj("Btn")->transform().localScale(), Vec3(1, 1, 0));
}

// The developer page needs TryGame and MoreGames together; either flag alone opens nothing. With
// all the flags of the link actions set, the order is social, developer, app.
INSTANTIATE_TEST_SUITE_P(
    Flags, btnScaleAction,
    ::testing::Values(ActionCase{"", {}, false},
                      ActionCase{"Facebook: true", {"https://s.example.com/1"}, false},
                      ActionCase{"TryGame: true, MoreGames: true", {"https://d.example.com/1"}, false},
                      ActionCase{"TryGame: true", {}, false}, ActionCase{"MoreGames: true", {}, false},
                      ActionCase{"RateButton: true", {"https://a.example.com/1"}, false},
                      ActionCase{
                          "Facebook: true, TryGame: true, MoreGames: true, RateButton: true",
                          {"https://s.example.com/1", "https://d.example.com/1", "https://a.example.com/1"},
                          false},
                      ActionCase{"PlayGame: true", {}, true}));

// A refused load leaves the scene in place, so the second action still falls due. When the scene
// exists, the first load removes the button before that.
TEST(btnScale, TwoReleasesWithinHalfASecondRequestTwoLoads) {
    // Without LevelSelectScene in the build each request is refused with a warning, so
    // both requests show.
    TestGame g({{"Menu", buttonScene("PlayGame: true")}});
    ASSERT_TRUE(g.ok());
    g.run(40, "1 click Btn\n11 click Btn");
    EXPECT_EQ(g.count("warning: Scene 'LevelSelectScene' is not in the build list"), 2);
}

struct DirectCase {
    const char* call;
    const char* expected; // trace line
};

class btnScaleDirect : public ::testing::TestWithParam<DirectCase> {};

TEST_P(btnScaleDirect, DirectOperationsActAtOnce) {
    TestGame g({{"Menu", buttonScene("")}, {"LevelSelectScene", "objects: []"}});
    ASSERT_TRUE(g.ok());
    // Two frames are 0.04 s, far less than the half second a release waits, so a delayed action
    // would not be in the trace yet.
    g.run(2, std::string("0 call Btn btnScale ") + GetParam().call);
    EXPECT_TRUE(g.has(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Operations, btnScaleDirect,
                         ::testing::Values(DirectCase{"FB", "url: https://s.example.com/2"},
                                           DirectCase{"MoreGame", "url: https://d.example.com/2"},
                                           DirectCase{"Rate", "url: https://a.example.com/2"},
                                           DirectCase{"play", "load: LevelSelectScene 1"},
                                           DirectCase{"ChangeToScene LevelSelectScene",
                                                      "load: LevelSelectScene 1"},
                                           DirectCase{"Exit", "quit"}));

// The operation takes the object's name and inverts its current state, so the second call switches
// Sound back on.
TEST(btnScale, SoundOffFlipsTheActiveFlagEachTime) {
    TestGame g({{"Menu", buttonScene("")}});
    ASSERT_TRUE(g.ok());
    g.run(2, "1 call Btn btnScale SoundOff Sound");
    EXPECT_FALSE(g.obj("Sound")->activeSelf());
    g.run(1, "0 call Btn btnScale SoundOff Sound");
    EXPECT_TRUE(g.obj("Sound")->activeSelf());
}

// Only socialPageLink2 is set here, the link FB opens. The refusal must leave one warning and no
// URL line in the trace.
TEST(btnScale, ALinkThatIsNotHttpIsRefused) {
    TestGame g({{"Menu", buttonScene("", true, "socialPageLink2: 'file:///etc/passwd'")}});
    ASSERT_TRUE(g.ok());
    g.run(2, "0 call Btn btnScale FB");
    EXPECT_TRUE(linesOf(g, "url").empty());
    EXPECT_EQ(linesOf(g, "warning").size(), 1u);
}

} // namespace
} // namespace wf
