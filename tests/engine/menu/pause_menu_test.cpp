// The pause menu stops game time and everything but itself until it resumes or a scene
// loads; the sound controls keep the player's settings under the engine's own keys.
#include "engine/audio/sound_settings.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/menu/pause_menu.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {

/// Counts its frames and, on request, logs after a wait.
class Ticker : public Component {
    WF_COMPONENT(Ticker)
  public:
    int ticks = 0;
    void update() override { ++ticks; }
    void Wait() { startRoutine(later()); }
    void Note() { logLine(gameObject().name + " noted"); }

  private:
    Routine later() {
        co_await wait(0.05f);
        logLine(gameObject().name + " woke");
    }
};

void Ticker::reflect(TypeBuilder<Ticker>& t) {
    t.state("ticks", &Ticker::ticks).op("Wait", &Ticker::Wait).op("Note", &Ticker::Note);
}

namespace {
[[maybe_unused]] const bool registered = (registerType<Ticker>(Registry::get()), true);

using test::TestGame;

// A clock in the game, a HUD button, and a pause menu whose panel ticks and resumes.
const char* kLevel = R"(
objects:
  - name: Clock
    components: [{type: Ticker}]
  - name: HudButton
    position: [100, 100, 0]
    components:
      - {type: RectTransform, size: [100, 100]}
      - {type: Image}
      - type: Button
        onClick: [{target: Clock, component: Ticker, call: Note}]
  - name: Pause
    components:
      - {type: PauseMenu, panel: Panel, levelSelectScene: Other}
    children:
      - name: Panel
        components: [{type: Ticker}]
        children:
          - name: Resume
            position: [640, 360, 0]
            components:
              - {type: RectTransform, size: [200, 100]}
              - {type: Image}
              - type: Button
                onClick: [{target: Pause, component: PauseMenu, call: Resume}]
)";

const char* kOther = "objects: []\n";

TEST(PauseMenu, StopsGameTimeAndEverythingButItselfUntilItResumes) {
    TestGame g({{"Main", kLevel}, {"Other", kOther}});
    ASSERT_TRUE(g.ok());
    auto* clock = g.comp<Ticker>("Clock");
    auto* menu = g.comp<PauseMenu>("Pause");
    g.run(2, "0 call Clock Ticker Wait\n1 key P down\n");
    // The key paused at the end of frame 1's per-frame work; the panel shows.
    ASSERT_TRUE(menu->isPaused());
    EXPECT_TRUE(g.engine().paused());
    EXPECT_TRUE(g.obj("Panel")->activeSelf());
    const double pausedAt = g.engine().time();
    const int clockTicks = clock->ticks;
    // Paused: no time, no clock, no routine, no HUD button; the menu's own objects run.
    g.run(5, "0 key P up\n1 click HudButton\n");
    EXPECT_EQ(g.engine().time(), pausedAt);
    EXPECT_EQ(clock->ticks, clockTicks);
    EXPECT_GT(g.comp<Ticker>("Panel")->ticks, 3);
    EXPECT_FALSE(g.has("log: Clock woke"));
    EXPECT_FALSE(g.has("log: Clock noted"));
    // Its button resumes: time, the clock and the waiting routine go on.
    g.run(5, "0 click Resume\n");
    EXPECT_FALSE(menu->isPaused());
    EXPECT_FALSE(g.obj("Panel")->activeSelf());
    EXPECT_GT(g.engine().time(), pausedAt);
    EXPECT_GT(clock->ticks, clockTicks);
    EXPECT_TRUE(g.has("log: Clock woke"));
}

TEST(PauseMenu, ItsKeyClosesItAgainAndASceneLoadEndsThePause) {
    TestGame g({{"Main", kLevel}, {"Other", kOther}});
    ASSERT_TRUE(g.ok());
    g.run(4, "0 key P down\n1 key P up\n2 key P down\n");
    EXPECT_FALSE(g.comp<PauseMenu>("Pause")->isPaused());
    EXPECT_FALSE(g.engine().paused());
    g.run(2, "0 call Pause PauseMenu Pause\n1 call Pause PauseMenu LevelSelect\n");
    EXPECT_EQ(g.engine().scene().name(), "Other");
    EXPECT_FALSE(g.engine().paused());
    const double t = g.engine().time();
    g.run(1);
    EXPECT_GT(g.engine().time(), t);
}

TEST(PauseMenu, RestartLoadsTheLevelAgainAndAMissingSceneIsAWarning) {
    TestGame g({{"Main", kLevel}, {"Other", kOther}});
    ASSERT_TRUE(g.ok());
    g.run(2, "0 call Pause PauseMenu Restart\n1 call Pause PauseMenu QuitToMenu\n");
    EXPECT_EQ(g.count("load: Main 0"), 2);
    EXPECT_TRUE(g.has("warning: Pause: PauseMenu has no menuScene"));
}

const char* kSoundScreen = R"(
objects:
  - name: Sound
    components:
      - {type: SoundControls, soundLabel: OnOff, musicLabel: Music, effectsLabel: Effects, offIndicator: Off}
  - name: OnOff
    components: [{type: RectTransform}, {type: Text}]
  - name: Music
    components: [{type: RectTransform}, {type: Text}]
  - name: Effects
    components: [{type: RectTransform}, {type: Text}]
  - name: Off
    components: [{type: RectTransform}, {type: Image}]
)";

TEST(SoundControls, KeepTheSettingsUnderTheEngineKeysAndHandThemToTheOutput) {
    TestGame g({{"Main", kSoundScreen}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    // Nobody touched them: no key is written, the labels show the defaults.
    EXPECT_TRUE(g.prefs().values().empty());
    EXPECT_EQ(g.comp<Text>("OnOff")->text, "ON");
    EXPECT_EQ(g.comp<Text>("Music")->text, "100%");
    EXPECT_FALSE(g.obj("Off")->activeSelf());
    g.run(5, "0 call Sound SoundControls MusicDown\n1 call Sound SoundControls MusicDown\n"
             "2 call Sound SoundControls EffectsUp\n3 call Sound SoundControls ToggleSound\n");
    EXPECT_EQ(g.prefs().values(), (std::map<std::string, int>{{"wf.musicVolume", 80}, {"wf.sound", 0}}));
    EXPECT_EQ(g.comp<Text>("Music")->text, "80%");
    EXPECT_EQ(g.comp<Text>("Effects")->text, "100%"); // already at the top
    EXPECT_EQ(g.comp<Text>("OnOff")->text, "OFF");
    EXPECT_TRUE(g.obj("Off")->activeSelf());
    ASSERT_FALSE(g.host().mixes.empty());
    EXPECT_EQ(g.host().mixes.back(), std::make_pair(0.0f, 0.0f)); // off: silent
    g.run(1, "0 call Sound SoundControls ToggleSound\n");
    EXPECT_EQ(g.host().mixes.back(), std::make_pair(0.8f, 1.0f));
}

TEST(SoundSettings, ValuesOutOfRangeAreBroughtIntoIt) {
    Prefs p;
    p.setInt(SoundSettings::kMusicKey, 250);
    p.setInt(SoundSettings::kEffectsKey, -3);
    p.setInt(SoundSettings::kOnKey, 7);
    SoundSettings s = SoundSettings::read(p);
    EXPECT_EQ(s.music, 100);
    EXPECT_EQ(s.effects, 0);
    EXPECT_TRUE(s.on);
}

} // namespace
} // namespace wf
