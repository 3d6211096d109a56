/*
 * Collects key, axis, touch and mouse events into state that stays readable for a frame, and
 * answers queries from the current context's Input. Going down or up is recorded as a change
 * against what was held before. newFrame must run before a frame's events are fed, since it clears
 * those changes.
 */
#include "engine/input/input.h"

#include "engine/core/context.h"

#include <algorithm>

namespace wf {

void Input::keyEvent(const std::string& key, bool down) {
    if (down) {
        // A repeated down for a held key is no new press. A key pressed and released within one
        // frame is in both down_ and up_, but no longer in held_.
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

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::touchEvent(int finger, TouchPhase phase, Vec2 pos) {
    // By index, not by a scan of the list: a script may hold any number of fingers.
    if (auto it = byFinger_.find(finger); it != byFinger_.end()) {
        // An ended touch keeps its place until newFrame, so components can see the release.
        Touch& t = touches_[it->second];
        t.phase = phase;
        t.position = pos;
        return;
    }
    if (phase == TouchPhase::Ended) return; // a finger that never began
    // The size before push_back is the index the new touch gets.
    byFinger_.emplace(finger, touches_.size());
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
    auto ended = std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    if (ended != touches_.end()) {
        touches_.erase(ended, touches_.end());
        // Erasing shifts later touches: with fingers 7, 8, 9 and 8 ended, finger 9 moves from
        // place 2 to 1, so the index is rebuilt.
        byFinger_.clear();
        for (std::size_t i = 0; i < touches_.size(); ++i)
            byFinger_.emplace(touches_[i].fingerId, i);
    }
    for (auto& t : touches_)
        t.phase = TouchPhase::Stationary;
}

namespace input {
static Input& in() {
    return Context::current().get<Input>();
}
bool getKeyDown(std::string_view k) {
    return in().keyDown(k);
}
bool getKeyUp(std::string_view k) {
    return in().keyUp(k);
}
bool getKey(std::string_view k) {
    return in().key(k);
}
float getAxis(std::string_view n) {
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
