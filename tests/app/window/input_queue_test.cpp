// Window input in the engine's terms: key names, axes, coordinates, and presses that are
// never lost to a frame that is too long.
#ifdef WF_HAS_WINDOW

#include "app/window/input_queue.h"
#include "support/fixture.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace wf::play {
namespace {

// Pushes window events into an InputQueue and checks what an Input reports once they are applied.
// A frame is newFrame on the Input, then apply, which hands over the queued events in order but
// stops before a release whose press it has just delivered. Held keys, axes and touches last
// across frames, while down and up marks last for one. The final test sends the same events
// through script text and compares two games.
TEST(WindowInput, KeyNamesAreTheContractsNames) {
    // An empty name marks a key that the game has no name for.
    const std::pair<int, const char*> cases[] = {
        {SDLK_ESCAPE, "Escape"}, {SDLK_SPACE, "Space"}, {SDLK_a, "A"},       {SDLK_m, "M"},
        {SDLK_z, "Z"},           {SDLK_UP, "Up"},       {SDLK_DOWN, "Down"}, {SDLK_LEFT, "Left"},
        {SDLK_RIGHT, "Right"},   {SDLK_RETURN, ""},     {SDLK_F11, ""},      {SDLK_1, ""},
    };
    for (auto& [code, name] : cases)
        EXPECT_EQ(keyName(code), name) << code;
}

TEST(WindowInput, WindowPointsBecomeBottomLeftPixelCentres) {
    // The top-left pixel of a 320 x 240 window.
    EXPECT_EQ(windowToScreen({0, 0}, {320, 240}, {320, 240}), Vec2(0.5f, 239.5f));
    // The y axis is flipped and half a pixel added to reach the centre: x is 319 + 0.5, y is 240 -
    // 239 - 0.5 = 0.5. With two pixels a unit, the scaling comes first: 10 * 2 + 0.5 = 20.5.
    EXPECT_EQ(windowToScreen({319, 239}, {320, 240}, {320, 240}), Vec2(319.5f, 0.5f));
    // A high-density display: two pixels a window unit.
    EXPECT_EQ(windowToScreen({10, 10}, {320, 240}, {640, 480}), Vec2(20.5f, 459.5f));
    // Fingers come as fractions of the window, so no half pixel is added: 0.5 * 320 = 160 and (1 -
    // 0.25) * 240 = 180.
    EXPECT_EQ(fingerToScreen({0.5f, 0.25f}, {320, 240}), Vec2(160, 180));
}

TEST(WindowInput, WasdAndArrowsDriveTheAxes) {
    struct Case {
        std::vector<const char*> held;
        float horizontal, vertical;
    };
    // Two keys for one direction still give 1, not 2, and opposite keys cancel to 0.
    const Case cases[] = {
        {{"D"}, 1, 0},  {{"Right"}, 1, 0},      {{"A"}, -1, 0},     {{"Left"}, -1, 0},      {{"W"}, 0, 1},
        {{"Up"}, 0, 1}, {{"S", "Down"}, 0, -1}, {{"A", "D"}, 0, 0}, {{"W", "Right"}, 1, 1}, {{}, 0, 0},
    };
    for (const Case& c : cases) {
        InputQueue q;
        Input in;
        for (const char* k : c.held)
            q.key(k, true);
        // newFrame goes before apply, because it ends the marks of the frame before; the other way
        // round it would end the new ones.
        in.newFrame();
        q.apply(in);
        EXPECT_EQ(in.axis("Horizontal"), c.horizontal);
        EXPECT_EQ(in.axis("Vertical"), c.vertical);
    }
}

TEST(WindowInput, AxisFromAScriptHoldsUntilAKeyMovesIt) {
    InputQueue q;
    Input in;
    in.setAxis("Horizontal", 0.5f);
    q.key("Space", true); // not a movement key
    // Applying must leave the axes alone while no movement key has changed, or a scripted value
    // would drop to 0 here.
    q.apply(in);
    EXPECT_EQ(in.axis("Horizontal"), 0.5f);
    q.key("D", true);
    q.apply(in);
    EXPECT_EQ(in.axis("Horizontal"), 1.0f);
    // Letting go gives 0, not the 0.5 from before: once a key has moved the axis, the script's
    // value is gone.
    q.key("D", false);
    q.apply(in);
    EXPECT_EQ(in.axis("Horizontal"), 0.0f);
}

TEST(WindowInput, KeyRepeatIsOneKeyDown) {
    InputQueue q;
    Input in;
    q.key("Space", true);
    in.newFrame();
    q.apply(in);
    EXPECT_TRUE(in.keyDown("Space"));
    q.key("Space", true); // the key held: the system repeats it
    in.newFrame();
    q.apply(in);
    EXPECT_FALSE(in.keyDown("Space"));
    EXPECT_TRUE(in.key("Space"));
}

TEST(WindowInput, AClickQuickerThanAFrameIsPressedThenReleasedNextFrame) {
    InputQueue q;
    Input in;
    // Both events are queued before a single apply, as when a frame takes longer than the click.
    q.mouseButton(true, {10, 20});
    q.mouseButton(false, {10, 20});
    q.key("M", true); // after the release: waits with it
    in.newFrame();
    q.apply(in);
    EXPECT_TRUE(in.mouseDownThisFrame());
    EXPECT_TRUE(in.mouseHeld());
    // M is not a release, but letting it overtake the one held back would change the order of
    // events.
    EXPECT_FALSE(in.keyDown("M"));
    in.newFrame();
    q.apply(in);
    EXPECT_TRUE(in.mouseUpThisFrame());
    EXPECT_FALSE(in.mouseHeld());
    EXPECT_TRUE(in.keyDown("M"));
    EXPECT_TRUE(q.empty());
}

TEST(WindowInput, AQuickTapBeginsInOneFrameAndEndsInTheNext) {
    InputQueue q;
    Input in;
    // 9001 stands for the system's own finger id; the game sees the small number 0 instead.
    q.finger(9001, TouchPhase::Began, {50, 60});
    q.finger(9001, TouchPhase::Ended, {50, 60});
    in.newFrame();
    q.apply(in);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).fingerId, 0);
    EXPECT_EQ(in.touch(0).position, Vec2(50, 60));
    // The first finger is also the pointer, for UI buttons and dragging.
    EXPECT_TRUE(in.mouseDownThisFrame());
    in.newFrame();
    q.apply(in);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.mouseUpThisFrame());
    // No apply is needed: newFrame itself drops the touches that ended.
    in.newFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(WindowInput, FingersAreNumberedFromZeroAndNumbersAreReused) {
    InputQueue q;
    Input in;
    q.finger(111, TouchPhase::Began, {1, 1});
    q.finger(222, TouchPhase::Began, {2, 2});
    in.newFrame();
    q.apply(in);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).fingerId, 0);
    EXPECT_EQ(in.touch(1).fingerId, 1);
    q.finger(111, TouchPhase::Ended, {1, 1});
    in.newFrame();
    q.apply(in);
    // Finger 111 has freed number 0 while 222 keeps number 1, so 333 gets 0 but is listed after
    // 222.
    q.finger(333, TouchPhase::Began, {3, 3});
    in.newFrame();
    q.apply(in);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).fingerId, 1);
    EXPECT_EQ(in.touch(1).fingerId, 0); // the free number, in touch-down order
    EXPECT_EQ(in.touch(1).position, Vec2(3, 3));
    // The pointer was free again, so the new finger took it.
    EXPECT_TRUE(in.mouseDownThisFrame());
    // Finger 222 was still down but did not inherit the pointer when 111 lifted.
    EXPECT_EQ(in.mousePosition(), Vec2(3, 3));
}

TEST(WindowInput, LosingFocusLetsGoOfEverything) {
    InputQueue q;
    Input in;
    q.key("W", true);
    q.finger(7, TouchPhase::Began, {8, 8});
    in.newFrame();
    q.apply(in);
    ASSERT_EQ(in.axis("Vertical"), 1.0f);
    // This only queues the releases; the game sees them at the next apply, as ordinary up events.
    q.releaseAll();
    in.newFrame();
    q.apply(in);
    EXPECT_TRUE(in.keyUp("W"));
    EXPECT_EQ(in.axis("Vertical"), 0.0f);
    EXPECT_TRUE(in.mouseUpThisFrame());
    // Released where it was: a jump to another position would look like a drag.
    EXPECT_EQ(in.mousePosition(), Vec2(8, 8));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).position, Vec2(8, 8));
}

// What the game can read of its input, positions to the last bit.
std::string inputState(const Input& in) {
    auto at = [](Vec2 p) {
        char buf[64];
        // %a prints hexadecimal floating point, which is exact, so equal strings mean equal
        // positions.
        std::snprintf(buf, sizeof buf, " (%a, %a)", static_cast<double>(p.x), static_cast<double>(p.y));
        return std::string(buf);
    };
    std::string s;
    // W and D are the only keys the frames below press.
    for (const char* k : {"W", "D"})
        s += std::string(k) + (in.key(k) ? " held" : "") + (in.keyDown(k) ? " down" : "") +
             (in.keyUp(k) ? " up" : "") + "; ";
    s += "axes " + std::to_string(in.axis("Horizontal")) + " " + std::to_string(in.axis("Vertical"));
    s += "; mouse" + at(in.mousePosition()) + (in.mouseHeld() ? " held" : "") +
         (in.mouseDownThisFrame() ? " down" : "") + (in.mouseUpThisFrame() ? " up" : "");
    for (const Touch& t : in.touches())
        s += "; finger " + std::to_string(t.fingerId) + " " + std::to_string(static_cast<int>(t.phase)) +
             at(t.position);
    return s;
}

// `play --record` writes what the queue feeds the game as script lines: a script of those
// lines feeds the game the same input, frame by frame, positions to the last bit.
TEST(WindowInput, FedEventsReadBackFromTheirScriptLinesAsTheSameInput) {
    const Vec2 screen(1280, 720);
    // Entry k is what the window reports before frame k. The lambdas hold screen by reference, so
    // it must outlive the list.
    const std::vector<std::function<void(InputQueue&)>> frames = {
        [&](InputQueue& q) {
            q.key("W", true);
            // Thirds and sevenths have no short decimal form, so a script line with too few digits
            // would show up as a different position.
            q.mouseMove(fingerToScreen({1.0f / 3, 2.0f / 7}, screen));
        },
        [&](InputQueue& q) {
            q.finger(5, TouchPhase::Began, fingerToScreen({0.123457f, 0.654321f}, screen));
            q.key("D", true);
        },
        [&](InputQueue& q) {
            // A very small and a large coordinate, while a second finger lands as the first still
            // moves.
            q.finger(5, TouchPhase::Moved, {1e-3f, 719.99f});
            q.finger(9, TouchPhase::Began, {3, 4});
        },
        [](InputQueue& q) { q.releaseAll(); }, // let go where each one was
        [](InputQueue& q) {
            q.mouseButton(true, {12.25f, 700});
            q.mouseButton(false, {12.25f, 700}); // quicker than a frame: up in the next
        },
        [](InputQueue&) {},
    };
    test::TestGame live({{"Main", "objects: []\n"}});
    InputQueue q;
    std::string lines;
    std::vector<std::string> seen;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        frames[k](q);
        live.step([&] {
            // The callback runs for events as they are fed, not as they are pushed. The button
            // release pushed in frame 4 is held back, so its line gets frame 5; that is why the
            // list ends with an empty frame.
            q.apply(live.engine().input(),
                    [&](const InputEvent& e) { lines += std::to_string(k) + ' ' + scriptText(e) + '\n'; });
        });
        seen.push_back(inputState(live.engine().input()));
    }

    Script script;
    std::vector<LoadFault> faults;
    // An empty project is enough, since pure input lines name no object of a scene.
    ASSERT_TRUE(parseScriptText(lines, "recording", ProjectDesc{}, script, faults)) << lines;
    test::TestGame replayed({{"Main", "objects: []\n"}});
    ScriptPlayer player(script);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        // The player runs at the same point of the step as the queue did, so both games see their
        // input at the same moment.
        replayed.step([&] { player.apply(replayed.engine(), static_cast<int>(k)); });
        EXPECT_EQ(inputState(replayed.engine().input()), seen[k]) << "frame " << k << " of\n" << lines;
    }
}

} // namespace
} // namespace wf::play

#endif
