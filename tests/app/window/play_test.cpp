// The game in a real window (SDL's offscreen driver): what is drawn where, and how window
// input reaches the game.
#ifdef WF_HAS_WINDOW

#include "window_support.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace wf::test {
namespace {

const Color kBlue(0, 0, 1, 1), kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlack(0, 0, 0, 1);

// A 320 x 240 screen: camera 5 units behind a red unlit cube, a clear blue sky, a label
// and a button bound to the next scene.
const char* kMain = R"(objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -5]
    components:
      - type: Camera
        backgroundColor: [0, 0, 1, 1]
  - name: Cube
    components:
      - type: Renderer
        mesh: cube
        material: red
  - name: Scenes
    components:
      - type: SceneManaging
  - name: Label
    position: [80, 200, 0]
    components:
      - type: RectTransform
        size: [140, 40]
      - type: Text
        text: Hello
        fontSize: 20
        color: [1, 1, 1, 1]
  - name: Go
    position: [260, 40, 0]
    components:
      - type: RectTransform
        size: [100, 50]
      - type: Image
        color: [1, 1, 1, 1]
      - type: Button
        onClick:
          - {target: Scenes, component: SceneManaging, call: ChangeToScene, arg: Next}
materials:
  - id: red
    color: [1, 0, 0, 1]
    shader: unlit
)";

// The green sky differs from the blue one of the main scene, so one corner pixel tells which scene
// is on screen.
const char* kNext = R"(objects:
  - name: Camera
    tag: MainCamera
    components:
      - type: Camera
        backgroundColor: [0, 1, 0, 1]
)";

// The tests' pixel positions rest on this layout size; a window of the same size shows the layout
// at scale 1.
const char* kScreen = "screen: [320, 240]";

nlohmann::json readDump(const PlayOptions& o) {
    std::ifstream in(o.dump);
    // With exceptions turned off, a missing or malformed dump gives a discarded value here instead
    // of throwing.
    return nlohmann::json::parse(in, nullptr, false);
}

std::string writeScript(const std::string& text) {
    std::string path = tempDir() + "/input.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before its path is handed to a session.
    std::ofstream(path) << text;
    return path;
}

/// The box around the pixels brighter than half, in screen points; empty when none.
struct Box {
    // The edges start inside out, so the first bright pixel sets all four through min and max.
    // With no such pixel x1 stays at -1, which is what empty() tests.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
    // Both edges are inclusive pixel positions: x from 10 to 150 gives a centre of 80.
    Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
};
Box brightBox(const assets::ImageData& img, int fromX, int fromY, int toX, int toY) {
    Box b;
    // The upper limits are exclusive, and rows count from the bottom of the picture, as UI
    // positions do.
    for (int y = fromY; y < toY; ++y)
        for (int x = fromX; x < toX; ++x) {
            Color c = pixelAt(img, x, y);
            // A sum above 1.5 is an average above one half. White gives 3 and counts, while pure
            // red, green or blue gives 1 and does not.
            if (c.r + c.g + c.b > 1.5f) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
        }
    return b;
}

TEST(PlayWindow, RedCubeStraightAheadIsRedAtTheCentreAndTheSkyFillsTheCorners) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 3);
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // The size is asserted before any pixel is read, since the positions below mean something only
    // in a picture of 320 x 240.
    ASSERT_EQ(r.shot.width, 320);
    ASSERT_EQ(r.shot.height, 240);
    EXPECT_TRUE(near(pixelAt(r.shot, 160, 120), kRed));
    EXPECT_TRUE(near(pixelAt(r.shot, 2, 2), kBlue));
    EXPECT_TRUE(near(pixelAt(r.shot, 317, 237), kBlue));
    // The cube spans 1 unit at 4.5 units: about 0.22 of the 60-degree view's height.
    EXPECT_TRUE(near(pixelAt(r.shot, 160, 120 + 20), kRed));
    // The cube's upper edge must fall between this sample and the one 20 pixels lower, so a cube
    // drawn much too large or too small fails one of the two.
    EXPECT_TRUE(near(pixelAt(r.shot, 160, 120 + 40), kBlue));
}

TEST(PlayWindow, TextLabelIsDrawnInsideItsRectangleAndHiddenOnesAreNot) {
    std::string main = kMain;
    // The new object goes in just before the materials section and so ends the objects list. The
    // cube's own "material:" line has no s and does not match.
    main.insert(main.find("materials:"), R"(  - name: Hidden
    active: false
    position: [120, 110, 0]
    components:
      - type: RectTransform
        size: [140, 40]
      - type: Text
        text: Hidden
        fontSize: 20
        color: [1, 1, 1, 1]
)");
    // Black sky and no cube: only the UI is bright.
    size_t sky = main.find("[0, 0, 1, 1]");
    // The first match is the camera's background colour, and 12 is the length of the text
    // replaced. The sky must change before brightness can single out the UI.
    main.replace(sky, 12, "[0, 0, 0, 1]");
    size_t cube = main.find("  - name: Cube");
    // Erases from the cube's entry up to the start of the next object, leaving the rest of the
    // list valid. The red material stays but nothing refers to it.
    main.erase(cube, main.find("  - name: Scenes") - cube);
    PlayOptions o = session(writeProject({{"Main", main}, {"Next", kNext}}, kScreen), 2);
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // Label: centre (80, 200), 140 x 40.
    Box label = brightBox(r.shot, 0, 150, 320, 240);
    // The searched band starts at row 150, above the button (rows 15 to 65) and the hidden label
    // (rows 90 to 130), so what is found belongs to the visible label. An empty box would make the
    // bounds below meaningless.
    ASSERT_FALSE(label.empty());
    // The limits are the rectangle's edges: 80 - 70 = 10 and 80 + 70 = 150 across, 200 - 20 = 180
    // and 200 + 20 = 220 up.
    EXPECT_GE(label.x0, 10);
    EXPECT_LE(label.x1, 150);
    EXPECT_GE(label.y0, 180);
    EXPECT_LE(label.y1, 220);
    // Six pixels of slack allow for letter shapes, whose bright pixels need not be balanced around
    // the exact centre.
    EXPECT_NEAR(label.centre().x, 80, 6);
    EXPECT_NEAR(label.centre().y, 200, 6);
    EXPECT_GT(label.x1 - label.x0, 30); // a word, not a dot
    // The inactive label's rectangle stays dark.
    EXPECT_TRUE(brightBox(r.shot, 50, 90, 190, 130).empty());
}

TEST(PlayWindow, ScriptedClickOnUiButtonLoadsTheNextScene) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 4);
    // A script line starts with the frame it applies to. Clicking in frame 1 of 4 leaves frames in
    // which the next scene can load and be drawn.
    o.input = writeScript("1 click Go\n");
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readDump(o)["scene"]["name"], "Next");
    // The dump shows that the game changed scene; the green corner shows that the new scene also
    // reached the screen.
    EXPECT_TRUE(near(pixelAt(r.shot, 2, 2), kGreen));
}

// The button's centre is (260, 40) from the bottom-left of a 320 x 240 window: (260, 200)
// from its top-left, where SDL counts.
TEST(PlayWindow, MouseClickOnUiButtonThroughWindowEventsLoadsTheNextScene) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 4);
    // The hook runs before the given frame, so events pushed here are waiting when that frame
    // reads its input. Press and release fall in neighbouring frames, as in an ordinary click.
    o.beforeFrame = [](int frame) {
        if (frame == 1) pushMouse(SDL_MOUSEBUTTONDOWN, 260, 200);
        if (frame == 2) pushMouse(SDL_MOUSEBUTTONUP, 260, 200);
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readDump(o)["scene"]["name"], "Next");
}

TEST(PlayWindow, ClickQuickerThanAFrameStillPressesAndReleases) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 4);
    o.beforeFrame = [](int frame) {
        // Both events wait in the queue for the same frame. Input code that looked only at the
        // final button state would see it up and lose the click.
        if (frame == 1) {
            pushMouse(SDL_MOUSEBUTTONDOWN, 260, 200);
            pushMouse(SDL_MOUSEBUTTONUP, 260, 200);
        }
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readDump(o)["scene"]["name"], "Next");
}

TEST(PlayWindow, ClickBesideTheButtonLoadsNothing) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 4);
    o.beforeFrame = [](int frame) {
        // The button reaches from x 210 to 310, so 150 misses it to the left at the same height.
        if (frame == 1) pushMouse(SDL_MOUSEBUTTONDOWN, 150, 200);
        if (frame == 2) pushMouse(SDL_MOUSEBUTTONUP, 150, 200);
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readDump(o)["scene"]["name"], "Main");
}

TEST(PlayWindow, FingerTapOnUiButtonLoadsTheNextScene) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 4);
    o.beforeFrame = [](int frame) {
        // SDL gives finger positions as fractions of the window, counted from the top-left: 260 /
        // 320 = 0.8125 across and 200 / 240, about 0.83, down. It is the same point the mouse
        // tests click.
        if (frame == 1) pushFinger(SDL_FINGERDOWN, 260.0f / 320, 200.0f / 240);
        if (frame == 2) pushFinger(SDL_FINGERUP, 260.0f / 320, 200.0f / 240);
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readDump(o)["scene"]["name"], "Next");
}

TEST(PlayWindow, EscapeKeyReachesTheGameWhichQuits) {
    // The limit of 50 lies far beyond the frame expected below, so the count proves that the key
    // ended the session and not the limit.
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 50);
    o.beforeFrame = [](int frame) {
        if (frame == 2) pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readDump(o)["frame"], 3); // quit in frame 2 ends the session after it
}

TEST(PlayWindow, SurvivesAResizeAndScalesTheUiWithIt) {
    // Frames are drawn off screen while the size settles (half a second), then straight into
    // the window's buffer: a resize early or late, pictured while it settles or after.
    const std::string dir = writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen);
    // The first two pairs take the picture a few frames after an early and a late resize; the
    // third resizes early and takes it long afterwards.
    for (auto [resizeAt, frames] : {std::pair{2, 5}, std::pair{40, 45}, std::pair{2, 60}}) {
        PlayOptions o = session(dir, frames);
        o.beforeFrame = [resizeAt](int frame) {
            // The test holds no window handle and asks for the one whose GL context is current on
            // this thread, so this works only from inside the session's loop.
            if (frame == resizeAt) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 480);
        };
        PlayResult r = runSession(o);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.shot.width, 640) << frames;
        ASSERT_EQ(r.shot.height, 480) << frames;
        EXPECT_TRUE(near(pixelAt(r.shot, 320, 240), kRed)) << frames;
        EXPECT_TRUE(near(pixelAt(r.shot, 3, 3), kBlue)) << frames;
        // The button (white, 100 x 50 around (260, 40) on the 320 x 240 layout) doubles.
        EXPECT_TRUE(near(pixelAt(r.shot, 520, 80), Color(1))) << frames;
        // The doubled button is centred at (520, 80) and reaches from x 420 to 620. At 430 this
        // sample is inside it, but would miss a button that moved without growing (470 to 570);
        // the next one, at 410, is just outside.
        EXPECT_TRUE(near(pixelAt(r.shot, 520 - 90, 80), Color(1))) << frames;
        EXPECT_TRUE(near(pixelAt(r.shot, 520 - 110, 80), kBlue)) << frames;
    }
}

TEST(PlayWindow, AfterAResizeAClickHitsTheButtonWhereItIsNowDrawn) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 6);
    o.beforeFrame = [](int frame) {
        // The resize comes two frames ahead of the press, so the new size has been taken up before
        // the click is placed by it. The button is now centred 80 from the bottom, which is 480 -
        // 80 = 400 in SDL's count from the top.
        if (frame == 1) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 480);
        if (frame == 3) pushMouse(SDL_MOUSEBUTTONDOWN, 520, 400);
        if (frame == 4) pushMouse(SDL_MOUSEBUTTONUP, 520, 400);
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readDump(o)["scene"]["name"], "Next");
}

// A window wider than the layout: the layout is fitted in whole and centred, so the button
// (centre (260, 40), 100 x 50) moves 80 pixels right and keeps its size.
TEST(PlayWindow, AWindowOfAnotherShapeCentresTheLayoutAndClicksFollowIt) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 4);
    o.size = "480x240";
    // Parks the pointer away from the button, because a hovered button is tinted grey and would
    // fail the comparison with white.
    o.input = writeScript("0 mouse move 100 100\n");
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.shot.width, 480);
    EXPECT_TRUE(near(pixelAt(r.shot, 240, 120), kRed));
    // The spare width is 480 - 320 = 160, half of it on the left, so the button reaches from 290
    // to 390. The samples at 385 and 295 are just inside its edges and 285 is just outside.
    EXPECT_TRUE(near(pixelAt(r.shot, 385, 40), Color(1)));
    EXPECT_TRUE(near(pixelAt(r.shot, 295, 40), Color(1)));
    EXPECT_TRUE(near(pixelAt(r.shot, 285, 40), kBlue));

    // Script positions are window pixels from the bottom-left, so the shifted centre is (340, 40),
    // where an SDL event would need y 200. The second run changes only the script and must hit the
    // button where the first one saw it.
    o.input = writeScript("1 mouse down 340 40\n2 mouse up 340 40\n");
    r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readDump(o)["scene"]["name"], "Next");
}

// Over a black sky, a white button shows its state as its grey level.
struct ButtonCase {
    const char* name;
    const char* extra;  // added to the button
    const char* script; // input script
    // Expected level of the red channel, from 0 to 1.
    float grey;
};

class ButtonStates : public testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonStates, AreDrawnAsTints) {
    const ButtonCase& c = GetParam();
    std::string main = kMain;
    main.replace(main.find("[0, 0, 1, 1]"), 12, "[0, 0, 0, 1]");
    std::string button = "      - type: Button\n";
    // The extra text lands directly under the component's type line, so it must carry the
    // indentation of a sibling key and end with a newline; an empty string leaves the scene
    // unchanged.
    main.insert(main.find(button) + button.size(), c.extra);
    PlayOptions o = session(writeProject({{"Main", main}, {"Next", kNext}}, kScreen), 3);
    o.input = writeScript(c.script);
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // The button covers x 210 to 310, so this point is well inside it. One channel is enough
    // because a tinted white has three equal ones.
    Color p = pixelAt(r.shot, 230, 40);
    // The closest two levels, 1.0 and 0.88, are 0.12 apart, so a tolerance of 0.02 cannot confuse
    // two states.
    EXPECT_NEAR(p.r, c.grey, 0.02f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(PlayWindow, ButtonStates,
                         testing::Values(ButtonCase{"normal", "", "", 1.0f},
                                         ButtonCase{"hovered", "", "0 mouse move 260 40\n", 0.88f},
                                         ButtonCase{"pressed", "", "1 press Go\n", 0.72f},
                                         ButtonCase{"not interactable", "        interactable: false\n", "",
                                                    0.31f}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "not
                             // interactable" becomes "not_interactable".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(PlayWindow, MainCameraFollowsTheVirtualCameraTarget) {
    const char* scene = R"(objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, 0]
    rotation: [0, 180, 0]
    components:
      - type: Camera
        backgroundColor: [0, 0, 1, 1]
  - name: Target
    position: [0, 0, 10]
    components:
      - type: Renderer
        mesh: cube
        material: red
  - name: Rig
    components:
      - type: VirtualCamera
        follow: Target
        offset: [0, 2, -5]
materials:
  - id: red
    color: [1, 0, 0, 1]
    shader: unlit
)";
    PlayOptions o = session(writeProject({{"Main", scene}}, kScreen), 2);
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // The camera starts at the origin facing away from the cube. Red at the centre therefore needs
    // it turned round and also tilted down, since a level view from height 2 passes over the
    // cube's top at 0.5.
    EXPECT_TRUE(near(pixelAt(r.shot, 160, 120), kRed));
    nlohmann::json cam = readDump(o)["objects"][0];
    // The dump is read by index, so the identity is checked before the position is trusted to be
    // the camera's.
    ASSERT_EQ(cam["id"], "Camera");
    // The expected place is the target plus the rig's offset: (0, 0, 10) + (0, 2, -5) = (0, 2, 5).
    EXPECT_NEAR(cam["position"][0].get<float>(), 0, 1e-4);
    EXPECT_NEAR(cam["position"][1].get<float>(), 2, 1e-4);
    EXPECT_NEAR(cam["position"][2].get<float>(), 5, 1e-4);
}

TEST(PlayWindow, OverlayCameraIsDrawnInTheTopRightCorner) {
    const char* scene = R"(objects:
  - name: Camera
    tag: MainCamera
    components:
      - type: Camera
        backgroundColor: [0, 0, 1, 1]
  - name: Minimap
    position: [0, 0, 100]
    components:
      - type: Camera
        overlay: true
        backgroundColor: [0, 1, 0, 1]
)";
    PlayOptions o = session(writeProject({{"Main", scene}}, kScreen), 2);
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // Nothing stands in front of either camera, so each view is its plain background colour. The
    // two blue samples, top left and bottom right, rule out an overlay stretched along the whole
    // top or the whole right side.
    EXPECT_TRUE(near(pixelAt(r.shot, 280, 200), kGreen));
    EXPECT_TRUE(near(pixelAt(r.shot, 40, 200), kBlue));
    EXPECT_TRUE(near(pixelAt(r.shot, 280, 40), kBlue));
}

TEST(PlayWindow, F11AndAltEnterToggleFullscreen) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 6);
    std::vector<bool> full;
    o.beforeFrame = [&](int frame) {
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        // The desktop fullscreen flag is made of several bits, one shared with exclusive
        // fullscreen, so the full mask is compared; a non-zero test would accept either mode.
        full.push_back((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                       SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (frame == 1) pushKey(SDL_KEYDOWN, SDLK_F11);
        if (frame == 3) {
            // Built by hand because the event has to carry the Alt modifier along with the Return
            // key.
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_RETURN;
            e.key.keysym.mod = KMOD_LALT;
            SDL_PushEvent(&e);
        }
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // The state is noted before that frame's key is pushed, so a change shows one entry later: F11
    // before frame 1 appears at index 2, and Alt+Enter before frame 3 at index 4.
    EXPECT_EQ(full, (std::vector<bool>{false, false, true, true, false, false}));
}

/// A tiny valid WAV file: 100 samples of 16-bit mono silence.
void writeWav(const std::string& path) {
    // Opening the file does not create missing folders, so the parent is made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary);
    // Writes the value's bytes in the machine's own order, which is WAV's order on a little-endian
    // machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The size counts what follows this field: 36 bytes of remaining headers and 200 of sound, 100
    // samples of 2 bytes.
    u32(36 + 200);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 samples x 1 channel x 2 bytes.
    u32(44100);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(200);
    for (int i = 0; i < 100; ++i)
        u16(0);
}

// The sound starts by itself, so the tests need no input. The clip's path is relative to the
// project folder, where they write the WAV file.
const char* kSpeaker = R"(objects:
  - name: Speaker
    components:
      - type: AudioSource
        clip: sounds/beep.wav
        playOnAwake: true
)";

TEST(PlayWindow, ClipsPlayThroughTheSoundDevice) {
    std::string dir = writeProject({{"Main", kSpeaker}});
    writeWav(dir + "/sounds/beep.wav");
    PlayResult r = runSession(session(dir, 3));
    EXPECT_EQ(r.status, 0) << r.err;
    // Sound trouble does not change the exit status, as the next test shows, so the absence of a
    // warning is what proves the clip had a device.
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
}

TEST(PlayWindow, WithoutASoundDeviceTheGamePlaysSilentWithOneWarning) {
    std::string dir = writeProject({{"Main", kSpeaker}});
    writeWav(dir + "/sounds/beep.wav");
    PlayOptions o = session(dir, 5);
    PlayResult r = runSession(o, {{"SDL_AUDIODRIVER", "no-such-sound-driver"}});
    EXPECT_EQ(r.status, 0) << r.err;
    std::size_t first = r.err.find("no sound device");
    ASSERT_NE(first, std::string::npos) << r.err;
    // The search begins past the first message, so a later warning of any kind fails the test.
    EXPECT_EQ(r.err.find("warning", first + 1), std::string::npos) << r.err;
    // Every requested frame still ran without sound.
    EXPECT_EQ(readDump(o)["frame"], 5);
}

TEST(PlayWindow, WithoutADisplayItSaysSoAndPointsToRun) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 3);
    PlayResult r =
        runSession(o, {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("wayfinder run"), std::string::npos) << r.err;
    // A session that could not open its window leaves no picture behind.
    EXPECT_FALSE(std::filesystem::exists(o.screenshot));
}

TEST(PlayWindow, FallingBackToAnInvisibleDriverCountsAsNoDisplay) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 3);
    // With no display and no driver asked for, SDL would pick its offscreen driver on its own.
    PlayResult r =
        runSession(o, {{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
    EXPECT_EQ(r.status, 2);
    // The message differs from the one in the test above: there the requested driver fails to
    // open, while here SDL could succeed with a driver nobody can see.
    EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("wayfinder run"), std::string::npos) << r.err;
}

TEST(PlayWindow, AMissingFontIsNamed) {
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 3);
    o.font = "/no/such/font.ttf";
    PlayResult r = runSession(o);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot open the UI font /no/such/font.ttf"), std::string::npos) << r.err;
}

TEST(PlayWindow, BadOptionsStopBeforeTheWindow) {
    struct Case {
        // Lambdas without captures convert to plain function pointers, which keeps the rows a
        // simple constant table.
        void (*set)(PlayOptions&);
        const char* says;
    };
    const Case cases[] = {
        {[](PlayOptions& o) { o.size = "wide"; }, "--size"},
        {[](PlayOptions& o) { o.size = "0x10"; }, "--size"},
        {[](PlayOptions& o) { o.scene = "Nowhere"; }, "unknown scene 'Nowhere'"},
        {[](PlayOptions& o) { o.frames = -1; }, "--frames"},
        {[](PlayOptions& o) { o.input = "/no/such/script.txt"; }, "/no/such/script.txt"},
    };
    for (const Case& c : cases) {
        // Fresh options for each row, so one bad setting does not carry over and hide the error of
        // the next.
        PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 1);
        c.set(o);
        PlayResult r = runSession(o);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// An interactive session (no frame limit, no script) stops the clock while the window is
// away; closing the window ends it.
TEST(PlayWindow, LosingFocusPausesTheGameUntilItComesBack) {
    // A frame count of 0 means no limit, so the quit event pushed at frame 6 is what ends this
    // session.
    PlayOptions o = session(writeProject({{"Main", kMain}, {"Next", kNext}}, kScreen), 0);
    int callsBeforeFrame2 = 0;
    o.beforeFrame = [&](int frame) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        if (frame == 2) {
            // While paused, the same frame waits its turn again and again.
            ++callsBeforeFrame2;
            // The first turn takes the focus away, the second pushes nothing and must find the
            // game still waiting, and the third gives the focus back.
            if (callsBeforeFrame2 == 1) e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            if (callsBeforeFrame2 == 3) e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            // A zero event code means no window event was chosen on this turn, so nothing is
            // pushed.
            if (e.window.event) SDL_PushEvent(&e);
        }
        if (frame == 6) {
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GE(callsBeforeFrame2, 3); // turns spent paused before frame 2 ran
    nlohmann::json d = readDump(o);
    // Closing the window takes effect before frame 6 runs, so frames 0 to 5 count. Escape, by
    // contrast, is handled by the game within its frame, which still counts.
    EXPECT_EQ(d["frame"], 6);
    // Six frames of 0.02 make 0.12; the turns spent paused must add nothing.
    EXPECT_NEAR(d["time"].get<double>(), 6 * 0.02, 1e-9);
}

} // namespace
} // namespace wf::test

#endif
