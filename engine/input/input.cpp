#include "engine/input/input.h"

#include "engine/core/context.h"

#include <algorithm>

namespace wf {

void Input::keyEvent(const std::string& key, bool down) {
    if (down) {
        if (!held_.count(key)) down_.insert(key);
        held_.insert(key);
    } else {
        if (held_.count(key)) up_.insert(key);
        held_.erase(key);
    }
}

void Input::setAxis(const std::string& axis, float value) {
    axes_[axis] = std::clamp(value, -1.0f, 1.0f);
}

float Input::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::touchEvent(int finger, TouchPhase phase, Vec2 pos) {
    for (auto& t : touches_)
        if (t.fingerId == finger) {
            t.phase = phase;
            t.position = pos;
            return;
        }
    if (phase == TouchPhase::Ended) return; // a finger that never began
    touches_.push_back({finger, phase, pos});
}

void Input::mouseButton(bool down, Vec2 pos) {
    mousePos_ = pos;
    if (down && !mouseHeld_) mouseDown_ = true;
    if (!down && mouseHeld_) mouseUp_ = true;
    mouseHeld_ = down;
}

void Input::mouseMove(Vec2 pos) {
    mousePos_ = pos;
}

void Input::newFrame() {
    down_.clear();
    up_.clear();
    mouseDown_ = mouseUp_ = false;
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (auto& t : touches_)
        t.phase = TouchPhase::Stationary;
}

namespace input {
static Input& in() {
    return Context::current().get<Input>();
}
bool getKeyDown(const std::string& k) {
    return in().keyDown(k);
}
bool getKeyUp(const std::string& k) {
    return in().keyUp(k);
}
bool getKey(const std::string& k) {
    return in().key(k);
}
float getAxis(const std::string& n) {
    return in().axis(n);
}
int touchCount() {
    return in().touchCount();
}
Touch getTouch(int i) {
    return i >= 0 && i < in().touchCount() ? in().touch(i) : Touch{};
}
bool getMouseButton() {
    return in().mouseHeld();
}
bool getMouseButtonDown() {
    return in().mouseDownThisFrame();
}
bool getMouseButtonUp() {
    return in().mouseUpThisFrame();
}
Vec2 mousePosition() {
    return in().mousePosition();
}
} // namespace input

} // namespace wf
