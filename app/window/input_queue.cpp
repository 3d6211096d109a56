/*
 * Turns raw window input into a queue of InputEvents and later drains that queue into the engine's
 * Input. The feeding methods drop repeats by comparing with the held keys, button and fingers,
 * then append to the queue; a key change also derives axis events, and the pointer finger derives
 * mouse events. That held state follows what was queued, not what the game has already received,
 * so it can run ahead of Input until apply() catches up. apply() works strictly from the front and
 * stops early when an event has to wait a frame, leaving the rest in order.
 */
#include "app/window/input_queue.h"

#include "app/script.h"

#include <SDL_keycode.h>

#include <algorithm>

namespace wf::play {

// Letters rely on SDL's codes for a to z being consecutive: SDLK_d is 3 past SDLK_a, giving 'A' +
// 3 = "D". The empty result for other keys is what key() discards.
std::string keyName(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    switch (k) {
    case SDLK_ESCAPE:
        return "Escape";
    case SDLK_SPACE:
        return "Space";
    case SDLK_UP:
        return "Up";
    case SDLK_DOWN:
        return "Down";
    case SDLK_LEFT:
        return "Left";
    case SDLK_RIGHT:
        return "Right";
    default:
        return "";
    }
}

std::string scriptText(const InputEvent& e) {
    auto at = [](Vec2 p) { return ' ' + scriptNumber(p.x) + ' ' + scriptNumber(p.y); };
    switch (e.kind) {
    case InputEvent::Kind::Key:
        return "key " + e.name + (e.down ? " down" : " up");
    case InputEvent::Kind::Axis:
        return "axis " + e.name + ' ' + scriptNumber(e.value);
    case InputEvent::Kind::MouseDown:
        return "mouse down" + at(e.position);
    case InputEvent::Kind::MouseUp:
        return "mouse up" + at(e.position);
    case InputEvent::Kind::MouseMove:
        return "mouse move" + at(e.position);
    case InputEvent::Kind::Back:
        // Only a press that the menu took is still of kind Back once apply() reports it; the
        // others have become Escape key events by then.
        return "call " + e.name + " PauseMenu Toggle";
    case InputEvent::Kind::Touch:
        break;
    }
    // Indexed by the numeric value of TouchPhase, so the words must stay in the order of its
    // enumerators.
    static const char* phases[] = {"began", "moved", "stationary", "ended"};
    return "touch " + std::to_string(e.finger) + ' ' + phases[static_cast<int>(e.phase)] + at(e.position);
}

// With an 800x600 window of 1600x1200 pixels, point (10, 20) scales by 2 to pixel (20, 40) and
// becomes (20.5, 1159.5). A window without a size is taken at scale 1, which avoids dividing by
// zero.
Vec2 windowToScreen(Vec2 p, Vec2 windowSize, Vec2 pixelSize) {
    Vec2 k = windowSize.x > 0 && windowSize.y > 0 ? pixelSize / windowSize : Vec2(1);
    Vec2 px = glm::floor(p * k);
    return {px.x + 0.5f, pixelSize.y - px.y - 0.5f};
}

Vec2 fingerToScreen(Vec2 n, Vec2 pixelSize) {
    return {n.x * pixelSize.x, (1.0f - n.y) * pixelSize.y};
}

void InputQueue::key(const std::string& name, bool down) {
    if (name.empty()) return;
    // Also drops a release whose press was never queued.
    if (down == (held_.count(name) != 0)) return; // key repeat
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.name = name;
    e.down = down;
    queue_.push_back(e);
    if (down)
        held_.insert(name);
    else
        held_.erase(name);
    // Must follow the change to held_, which it reads; the axis event thus comes right after its
    // key event.
    updateAxes();
}

void InputQueue::back(bool down) {
    if (down == backHeld_) return; // key repeat
    backHeld_ = down;
    InputEvent e;
    e.kind = InputEvent::Kind::Back;
    e.down = down;
    queue_.push_back(e);
}

void InputQueue::updateAxes() {
    auto h = [&](const char* k) { return held_.count(k) ? 1.0f : 0.0f; };
    // The larger of the two keys counts, so D and Right together give 1, not 2, and opposite
    // directions cancel to 0.
    float horizontal = std::max(h("D"), h("Right")) - std::max(h("A"), h("Left"));
    float vertical = std::max(h("W"), h("Up")) - std::max(h("S"), h("Down"));
    // Only changes are sent, so that an axis set by an input script holds until a key moves it.
    auto send = [&](const char* axis, float& last, float now) {
        if (now == last) return;
        last = now;
        InputEvent e;
        e.kind = InputEvent::Kind::Axis;
        e.name = axis;
        e.value = now;
        queue_.push_back(e);
    };
    send("Horizontal", horizontal_, horizontal);
    send("Vertical", vertical_, vertical);
}

void InputQueue::mouseButton(bool down, Vec2 screen) {
    if (down == mouseHeld_) return;
    mouseHeld_ = down;
    InputEvent e;
    e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    e.position = screen;
    queue_.push_back(e);
}

void InputQueue::mouseMove(Vec2 screen) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = screen;
    queue_.push_back(e);
}

void InputQueue::finger(long long device, TouchPhase phase, Vec2 screen) {
    auto it = fingers_.find(device);
    if (it == fingers_.end()) {
        if (phase != TouchPhase::Began) return; // a finger that was down before the window saw it
        // The lowest number not in use, as a phone numbers its fingers.
        auto used = [&](int n) {
            for (auto& [d, f] : fingers_)
                if (f == n) return true;
            return false;
        };
        // With fingers 0, 1 and 2 down, lifting 1 frees its number and the next finger to land
        // becomes 1.
        int n = 0;
        while (used(n))
            ++n;
        it = fingers_.emplace(device, n).first;
        if (!pointerFinger_) pointerFinger_ = device;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.finger = it->second;
    e.phase = phase;
    e.position = screen;
    queue_.push_back(e);
    // The touch is queued first and its mouse counterpart directly after it, so the game gets
    // both.
    if (pointerFinger_ == device) {
        if (phase == TouchPhase::Began)
            mouseButton(true, screen);
        else if (phase == TouchPhase::Ended)
            mouseButton(false, screen);
        else
            mouseMove(screen);
    }
    if (phase == TouchPhase::Ended) {
        fingers_.erase(it);
        // A finger still down does not inherit the pointer; the next one to land does.
        if (pointerFinger_ == device) pointerFinger_.reset();
    }
}

void InputQueue::releaseAll() {
    // Loops over a copy because key() erases from held_ on the way. With A and D held, releasing A
    // first queues Horizontal 1, then releasing D queues 0.
    for (const std::string& k : std::set<std::string>(held_))
        key(k, false);
    back(false);
    // Also a copy, since finger() erases ended entries. The position -1 is a marker that apply()
    // replaces with the last known one.
    for (auto [device, n] : std::map<long long, int>(fingers_))
        finger(device, TouchPhase::Ended, Vec2(-1));
    // If a finger drove the pointer, its end above has already queued the button's release and
    // cleared this flag.
    if (mouseHeld_) {
        // Released where the pointer last was.
        InputEvent e;
        e.kind = InputEvent::Kind::MouseUp;
        e.position = Vec2(-1);
        mouseHeld_ = false;
        queue_.push_back(e);
    }
}

void InputQueue::apply(Input& in, const std::function<void(const InputEvent&)>& fed,
                       const PauseMenuToggle& pauseMenu) {
    bool mouseWentDown = false;
    // Both records last for one call, so an event that waited is accepted by the next one.
    std::set<int> began;
    while (!queue_.empty()) {
        InputEvent& e = queue_.front();
        switch (e.kind) {
        case InputEvent::Kind::Key:
            in.keyEvent(e.name, e.down);
            break;
        case InputEvent::Kind::Axis:
            in.setAxis(e.name, e.value);
            break;
        case InputEvent::Kind::Back:
            // Decided as it is applied, in the scene of the frame it belongs to; its release
            // goes where its press went.
            if (e.down) {
                menu_ = pauseMenu ? pauseMenu() : std::string();
                if (!menu_.empty()) {
                    e.name = menu_;
                    break;
                }
            } else if (!menu_.empty()) {
                queue_.pop_front(); // the menu took the press: its release is nothing
                continue;
            }
            // The queued event itself is rewritten, so `fed` records a plain Escape key.
            e.kind = InputEvent::Kind::Key;
            e.name = "Escape";
            in.keyEvent(e.name, e.down);
            break;
        case InputEvent::Kind::MouseDown:
            in.mouseButton(true, e.position);
            mouseWentDown = true;
            break;
        case InputEvent::Kind::MouseUp:
            // A press and release queued together take two calls: the first feeds the press and
            // returns here, the second feeds the release.
            if (mouseWentDown) return;
            if (e.position.x < 0) e.position = in.mousePosition(); // let go by focus loss
            in.mouseButton(false, e.position);
            break;
        case InputEvent::Kind::MouseMove:
            in.mouseMove(e.position);
            break;
        case InputEvent::Kind::Touch:
            // Stops at any further event of a finger that began in this call, a move as well as an
            // end.
            if (began.count(e.finger)) return;
            if (e.phase == TouchPhase::Ended && e.position.x < 0) {
                // Let go by focus loss: where the finger last was.
                for (const Touch& t : in.touches())
                    if (t.fingerId == e.finger) e.position = t.position;
            }
            in.touchEvent(e.finger, e.phase, e.position);
            if (e.phase == TouchPhase::Began) began.insert(e.finger);
            break;
        }
        if (fed) fed(e);
        // Popped only now because `e` refers to the front element, which `fed` has just read.
        queue_.pop_front();
    }
}

} // namespace wf::play
