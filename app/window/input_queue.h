// The window's input, turned into the engine's terms and fed at the script's place in the
// frame: keys by the contract's names, the movement axes from WASD and the arrow keys, the
// left mouse button, and fingers. A finger that goes down while no other finger drives the
// pointer drives it until it lifts, so UI buttons and draggable objects work on a touch
// screen.
#pragma once

#include "engine/input/input.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace wf::play {

struct InputEvent {
    enum class Kind { Key, Axis, MouseDown, MouseUp, MouseMove, Touch, Back };
    Kind kind = Kind::Key;
    std::string name; // key or axis name; for Back, the pause menu's object when it took it
    bool down = false;
    float value = 0;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
};

/// The event as an input script's words after the frame number ("key A down", "touch 0
/// began 640 360"): in a script, the same call on the game's input. A Back press that the
/// pause menu took is that menu's Toggle ("call ID PauseMenu Toggle").
std::string scriptText(const InputEvent& e);

/// Opens or closes the scene's pause menu and returns its object's id, or "" when the scene
/// has none.
using PauseMenuToggle = std::function<std::string()>;

/// The contract's name of a key ("Escape", "Space", "A".."Z", "Up", "Down", "Left",
/// "Right") from an SDL key code, or "" for a key the game does not know.
std::string keyName(int sdlKeycode);

/// A window point (SDL's: from the top-left corner, in window units) as a screen point in
/// pixels from the bottom-left corner, at the centre of the pixel under it.
Vec2 windowToScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 pixelSize);
/// A finger position (0..1 of the window from the top-left) as a screen point.
Vec2 fingerToScreen(Vec2 normalised, Vec2 pixelSize);

/// Collects the window's input between frames and applies it at the start of the next.
class InputQueue {
  public:
    void key(const std::string& name, bool down);
    /// The platform's Back key (Escape, or a phone's Back) goes down or up: it opens or
    /// closes the pause menu when the scene has one, and is the game's Escape key otherwise.
    void back(bool down);
    void mouseButton(bool down, Vec2 screen);
    void mouseMove(Vec2 screen);
    /// A finger of the device (any id) goes down, moves or comes up.
    void finger(long long deviceFinger, TouchPhase phase, Vec2 screen);
    /// Everything held is let go (the window lost focus): keys up, axes back to 0, the
    /// button up, fingers ended.
    void releaseAll();

    /// Feeds the queued input of this frame. A release that would undo a press of the same
    /// frame (a click or tap quicker than a frame), and anything after it, waits for the
    /// next frame, so that every press is seen. `fed` hears of each event as it reaches
    /// `in`, with the position it was given. A Back press goes to `pauseMenu` first; when
    /// that finds none, the press and its release are the game's Escape key.
    void apply(Input& in, const std::function<void(const InputEvent&)>& fed = {},
               const PauseMenuToggle& pauseMenu = {});
    bool empty() const { return queue_.empty(); }

  private:
    void updateAxes();
    std::deque<InputEvent> queue_;
    std::set<std::string> held_;
    float horizontal_ = 0, vertical_ = 0;
    bool mouseHeld_ = false;
    bool backHeld_ = false;            // the Back key is down
    std::string menu_;                 // the pause menu its press went to, or "" (the game's Escape)
    std::map<long long, int> fingers_; // device finger -> the game's finger number
    std::optional<long long> pointerFinger_;
};

} // namespace wf::play
