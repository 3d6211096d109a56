// Input state for one frame: keys that went down or up this frame, the named axes, the
// touch list (in order of touch-down) and the left mouse button with the pointer.
// Screen points are pixels from the bottom-left corner, +y up.
#pragma once

#include "engine/core/math.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wf {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
};

class Input {
  public:
    // Feeding (the script runner, the window).
    void keyEvent(const std::string& key, bool down);
    void setAxis(const std::string& axis, float value);
    void touchEvent(int finger, TouchPhase phase, Vec2 pos);
    void mouseButton(bool down, Vec2 pos);
    void mouseMove(Vec2 pos);
    /// Ages the state at the start of a frame: this-frame flags clear, began/moved touches
    /// become stationary, ended ones leave the list.
    void newFrame();

    // Reading (components).
    // By view: components ask with literals every frame, which then build no string.
    bool keyDown(std::string_view key) const { return down_.count(key) != 0; }
    bool keyUp(std::string_view key) const { return up_.count(key) != 0; }
    bool key(std::string_view key) const { return held_.count(key) != 0; }
    float axis(std::string_view name) const;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(i); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool mouseHeld() const { return mouseHeld_; }
    bool mouseDownThisFrame() const { return mouseDown_; }
    bool mouseUpThisFrame() const { return mouseUp_; }
    Vec2 mousePosition() const { return mousePos_; }

  private:
    std::set<std::string, std::less<>> down_, up_, held_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<Touch> touches_;
    std::unordered_map<int, std::size_t> byFinger_; // finger id to its place in touches_
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    Vec2 mousePos_{0};
};

namespace input {
bool getKeyDown(std::string_view key);
bool getKeyUp(std::string_view key);
bool getKey(std::string_view key);
float getAxis(std::string_view name);
int touchCount();
/// Touch i of the list (0 = the first finger down).
Touch getTouch(int i);
/// Left mouse button: held, went down this frame, went up this frame.
bool getMouseButton();
bool getMouseButtonDown();
bool getMouseButtonUp();
Vec2 mousePosition();
} // namespace input

} // namespace wf
