// Timer and TimeControler: bars that count down by themselves, one unit per cooldown
// period, the first unit on the first frame.
#include "engine/runtime/engine.h"
#include "engine/scene/scenes.h"
#include "game/combat/timer.h"
#include "support/fixture.h"
#include "tests/game/combat/combat_scenes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace wf::test {
namespace {

std::string countdownScene(const char* type, int maxHealth) {
    std::string extra = std::string(type) == "TimeControler" ? "lose: GameOverPanel" : "";
    return playerScene(type, maxHealth, 0.1f, extra);
}

/// The frames at which the label changed from `last`, with the new text. `each` runs after
/// every frame.
std::map<int, std::string> labelChanges(TestGame& g, int frames, std::string last,
                                        const std::function<void(int)>& each = {}) {
    std::map<int, std::string> out;
    for (int f = 0; f < frames; ++f) {
        g.step();
        if (each) each(f);
        const std::string& now = g.comp<Text>("HealthLabel")->text;
        if (now != last) out[f] = last = now;
    }
    return out;
}

TEST(Countdown, TimerStopsAtOne) {
    TestGame g({{"Main", countdownScene("Timer", 3)}});
    ASSERT_TRUE(g.ok());
    auto changes = labelChanges(g, 40, g.comp<Text>("HealthLabel")->text);
    // 0.1 s periods of 0.02 s frames: the cooldown of frame 0 ends in frame 5.
    EXPECT_EQ(changes, (std::map<int, std::string>{{0, "Health: 2"}, {6, "Health: 1"}}));
    auto* t = g.comp<Timer>("Player");
    EXPECT_EQ(t->currentHealth, 1);
    EXPECT_FALSE(t->onCD);
}

TEST(Countdown, TimeControlerRunsToZeroAndShowsLoseFromOne) {
    TestGame g({{"Main", countdownScene("TimeControler", 3)}});
    ASSERT_TRUE(g.ok());
    g.obj("GameOverPanel")->setActive(true); // hidden at start whatever the scene says
    std::map<int, bool> lose;
    auto changes = labelChanges(g, 40, "", [&](int f) { lose[f] = g.obj("GameOverPanel")->activeSelf(); });
    EXPECT_EQ(changes, (std::map<int, std::string>{{0, "Timer: 2"}, {6, "Timer: 1"}, {12, "Timer: 0"}}));
    EXPECT_FALSE(lose[5]);
    EXPECT_TRUE(lose[6]);
    EXPECT_TRUE(lose[39]);
    EXPECT_EQ(g.comp<TimeControler>("Player")->currentHealth, 0);
    EXPECT_FLOAT_EQ(g.obj("HealthBar")->transform().position().x, kBarStartX - kBarWidth);
}

TEST(Countdown, TimeControlerQuitsOnEscape) {
    TestGame g({{"Main", countdownScene("TimeControler", 3)}});
    ASSERT_TRUE(g.ok());
    g.run(10, "3 key Escape down");
    EXPECT_TRUE(g.engine().quitRequested());
    EXPECT_EQ(g.framedEvents().back(), "3 quit");
    EXPECT_EQ(g.comp<Text>("HealthLabel")->text, "Timer: 2");
}

TEST(Countdown, TimeControlerLoadsASceneByName) {
    TestGame g({{"Main", countdownScene("TimeControler", 3)}, {"Lab_level2", kLabScene}});
    ASSERT_TRUE(g.ok());
    g.run(3, "1 call Player TimeControler ChangeToScene Lab_level2");
    EXPECT_EQ(scenes::activeName(), "Lab_level2");
}

} // namespace
} // namespace wf::test
