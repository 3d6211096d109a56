// The game under a thumb, in a real window (SDL's offscreen driver): the stick taken by its
// knob, a HUD press that stays with the UI, the pause menu stopping game time, and the
// window turned to portrait and back while playing.
#ifdef WF_HAS_WINDOW

#include "engine/runtime/engine.h"
#include "engine/ui/touch_stick.h"
#include "engine/ui/ui.h"
#include "window_support.h"

#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace wf {
namespace test {
namespace {

GameObject* live(const std::string& id) {
    return Engine::running()->scene().findById(id);
}

Vec2 onScreen(const std::string& id) {
    return live(id)->getComponent<RectTransform>()->screenRect().centre;
}

/// A finger event at a screen point (from the bottom-left) of the running window.
void fingerAt(Uint32 type, Vec2 p) {
    Vec2 size = screenSize();
    pushFinger(type, p.x / size.x, 1 - p.y / size.y);
}

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json& objectIn(const nlohmann::json& dump, const std::string& id) {
    for (const auto& o : dump["objects"])
        if (o["id"] == id) return o;
    static const nlohmann::json none;
    return none;
}

// A thumb on the knob of the village's stick, on a portrait phone: it holds the stick, the
// knob follows it up, the player walks forward, and letting go stops him.
TEST(Thumb, TakesTheStickByItsKnobAndTheKnobFollows) {
    PlayOptions o = session(WF_CONTENT_DIR, 40);
    o.scene = "Level1";
    o.size = "720x1280";
    Vec2 knob{0};
    float startZ = 0, zAtRelease = 0;
    bool held = false;
    float knobRise = 0;
    o.beforeFrame = [&](int frame) {
        if (frame == 3) {
            knob = onScreen("moveStickKnob");
            startZ = live("player")->transform().position().z;
            fingerAt(SDL_FINGERDOWN, knob);
        }
        if (frame == 5) fingerAt(SDL_FINGERMOTION, knob + Vec2(0, 60));
        if (frame == 20) {
            held = live("moveStick")->getComponent<TouchStick>()->isHeld();
            knobRise = onScreen("moveStickKnob").y - knob.y;
            zAtRelease = live("player")->transform().position().z;
            fingerAt(SDL_FINGERUP, knob + Vec2(0, 60));
        }
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(held);
    EXPECT_NEAR(knobRise, 60, 1); // within the stick's reach, right under the thumb
    EXPECT_GT(zAtRelease, startZ + 1);
    nlohmann::json d = readJson(o.dump);
    const auto& player = objectIn(d, "player");
    ASSERT_TRUE(player.is_object());
    EXPECT_NEAR(player["position"][2].get<float>(), zAtRelease, 1.0f); // stopped once let go
}

// The museum's fault, small: a HIGHLIGHT button over the boat exhibit. A tap on the button
// lights the crates and, when the project lets the UI take its taps, does not also open the
// boat's film behind it.
const char* kBoatBehindButton = R"(objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -5]
    components: [{type: Camera}]
  - name: Taps
    components: [{type: TapDetector, tapLayerMask: 256}]
  - name: Videos
    components: [{type: VideoManager, Video2: BoatFilm}]
  - name: BoatFilm
    active: false
    position: [160, 120, 0]
    components:
      - {type: RectTransform, size: [300, 200]}
      - {type: RectAnchor}
      - {type: Image}
  - name: Boat
    layer: 8
    components:
      - {type: BoxCollider, size: [4, 4, 1]}
      - {type: Tapeboat, objectPick: Videos}
  - name: CrateLights
    components: [{type: MaterialController, materialToHighlight: crate, highlightShader: highlight}]
  - name: HighlightButton
    position: [160, 120, 0]
    components:
      - {type: RectTransform, size: [100, 100]}
      - {type: RectAnchor}
      - {type: Image}
      - type: Button
        onClick: [{target: CrateLights, component: MaterialController, call: ToggleHighlight}]
materials:
  - {id: crate, color: [1, 1, 1, 1]}
)";

struct HudCase {
    const char* name;
    const char* gameYaml;
    bool filmOpens;
};

class HudPress : public testing::TestWithParam<HudCase> {};

TEST_P(HudPress, ReachesTheWorldOnlyWhenTheUiLetsIt) {
    const HudCase& c = GetParam();
    PlayOptions o = session(
        writeProject({{"Main", kBoatBehindButton}}, std::string("screen: [320, 240]\n") + c.gameYaml), 6);
    o.beforeFrame = [](int frame) {
        if (frame == 2) pushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
        if (frame == 3) pushFinger(SDL_FINGERUP, 0.5f, 0.5f);
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json d = readJson(o.dump);
    EXPECT_EQ(d["materials"]["crate"]["shader"], "highlight"); // the button was pressed
    EXPECT_EQ(objectIn(d, "BoatFilm")["active"].get<bool>(), c.filmOpens);
}

INSTANTIATE_TEST_SUITE_P(PlayWindow, HudPress,
                         testing::Values(HudCase{"TakenByTheUi", "uiTakesTaps: true\n", false},
                                         HudCase{"ByDefaultItAlsoTapsTheWorld", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walking through the village with W held, the pause key pressed in frame 5 and again in
// frame 25: while the menu is open no game time passes and nobody moves.
class PauseKey : public testing::TestWithParam<SDL_Keycode> {};

TEST_P(PauseKey, OpensTheMenuAndStopsGameTimeUntilPressedAgain) {
    const SDL_Keycode key = GetParam();
    PlayOptions o = session(WF_CONTENT_DIR, 40);
    o.scene = "Level1";
    double timeAt10 = -1, timeAt24 = -2;
    float zAt10 = 0, zAt24 = 1;
    bool openAt10 = false, openAt24 = false;
    o.beforeFrame = [&](int frame) {
        if (frame == 1) pushKey(SDL_KEYDOWN, SDLK_w);
        if (frame == 5 || frame == 25) pushKey(SDL_KEYDOWN, key);
        if (frame == 6 || frame == 26) pushKey(SDL_KEYUP, key);
        if (frame == 10 || frame == 24) {
            Engine& e = *Engine::running();
            (frame == 10 ? timeAt10 : timeAt24) = e.time();
            (frame == 10 ? zAt10 : zAt24) = live("player")->transform().position().z;
            (frame == 10 ? openAt10 : openAt24) = live("pausePanel")->activeSelf();
        }
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(openAt10 && openAt24);
    EXPECT_EQ(timeAt10, timeAt24);
    EXPECT_EQ(zAt10, zAt24);
    nlohmann::json d = readJson(o.dump);
    EXPECT_EQ(d["frame"], 40); // the Back key did not quit the game
    EXPECT_GT(d["time"].get<double>(), timeAt24);
    EXPECT_FALSE(objectIn(d, "pausePanel")["active"].get<bool>());
    EXPECT_GT(objectIn(d, "player")["position"][2].get<float>(), zAt24);
}

INSTANTIATE_TEST_SUITE_P(PlayWindow, PauseKey, testing::Values(SDLK_ESCAPE, SDLK_AC_BACK, SDLK_p),
                         [](const auto& info) {
                             return std::string(info.param == SDLK_ESCAPE    ? "Escape"
                                                : info.param == SDLK_AC_BACK ? "PhoneBack"
                                                                             : "P");
                         });

// The window turned to portrait mid-level: the HUD keeps its corners and a tap on the pause
// button where it now is opens the menu; turned back, the menu is in the middle again.
TEST(PlayWindow, TurnsToPortraitAndBackWhilePlaying) {
    PlayOptions o = session(WF_CONTENT_DIR, 24);
    o.scene = "Level1";
    Vec2 pausePortrait{0}, cardLandscape{0};
    bool paused = false;
    o.beforeFrame = [&](int frame) {
        if (frame == 3) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 720, 1280);
        if (frame == 6) {
            pausePortrait = onScreen("pauseButton");
            fingerAt(SDL_FINGERDOWN, pausePortrait);
        }
        if (frame == 7) fingerAt(SDL_FINGERUP, pausePortrait);
        if (frame == 10) {
            paused = Engine::running()->paused();
            SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1280, 720);
        }
        if (frame == 13) cardLandscape = onScreen("pauseCard");
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(pausePortrait.x, 600); // the top-right corner of a 720 x 1280 screen
    EXPECT_GT(pausePortrait.y, 1100);
    EXPECT_TRUE(paused);
    EXPECT_EQ(cardLandscape, Vec2(640, 360));
    EXPECT_EQ(r.shot.width, 1280);
    EXPECT_EQ(r.shot.height, 720);
}

} // namespace
} // namespace test
} // namespace wf

#endif
