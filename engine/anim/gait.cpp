/*
 * Turns the ground an object covered since the last frame into a smoothed speed, an eased walking
 * weight and a step phase, then lays the resulting lift, roll and swell over the body. start()
 * seeds the position that lateUpdate() measures from, and onDisable() lays a neutral pose to take
 * the last offset back. The walking weight scales bob and sway up and breathing down, so the two
 * blend into each other.
 */
#include "engine/anim/gait.h"

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace wf {

namespace {
constexpr float kPi = 3.14159265f;
}

Transform& Gait::bodyTransform() {
    GameObject* b = body.get();
    return b ? b->transform() : transform();
}

void Gait::start() {
    last_ = transform().position();
}

void Gait::lateUpdate() {
    Context& c = Context::current();
    float dt = c.deltaTime();
    // Leaving before last_ is updated means that movement made while time stands still counts in
    // the next running frame; it also keeps the division by dt below valid.
    if (dt <= 0) return;
    Vec3 now = transform().position();
    Vec3 move = now - last_;
    last_ = now;
    float distance = std::hypot(move.x, move.z);
    if (stride <= 0 || distance > 5 * stride) distance = 0; // a teleport, not a walk
    // The cap at 1 keeps a long frame from overshooting the target. At dt 0.02, k is 0.2, so a
    // fifth of the gap closes in that frame.
    float k = std::min(1.0f, dt * 10);
    speed += (distance / dt - speed) * k;
    float target = speed >= walkSpeed ? 1.0f : 0.0f;
    float ease = std::min(1.0f, dt * 6);
    walking += (target - walking) * ease;
    if (stride > 0 && walking > 0.5f) {
        double before = phase_;
        phase_ += distance / stride;
        // A step falls where the phase passes a whole number: with stride 1.4, moving 0.07 adds
        // 0.05, so going from 0.98 to 1.03 plays one.
        if (std::floor(phase_) > std::floor(before) && !steps.empty()) {
            playClipOnce(gameObject(), steps[static_cast<std::size_t>(stepCount) % steps.size()], stepVolume);
            ++stepCount;
        }
    } else if (walking <= 0.01f) {
        // Standing: the next walk starts with a foot down.
        phase_ = std::floor(phase_);
    }
    // The sine's sign alternates with each step, while its absolute value peaks once a step: at p
    // 0.5 and 1.5 the lift is full, but the roll is +sway and then -sway.
    float p = static_cast<float>(phase_ - std::floor(phase_ / 2) * 2); // 0..2: a pair of steps
    float lift = std::abs(std::sin(kPi * p));
    Vec3 offset{0, bob * lift * walking, 0};
    Quat roll = angleAxis(sway * std::sin(kPi * p) * walking, kForward);
    float t = static_cast<float>(gametime::now());
    float grow = breathTime > 0 ? 1 + breath * (1 - walking) * std::sin(2 * kPi * t / breathTime) : 1.0f;
    pose_.lay(bodyTransform(), offset, roll, grow);
}

void Gait::onDisable() {
    pose_.lay(bodyTransform(), Vec3(0), Quat(1, 0, 0, 0), 1);
}

void Gait::reflect(TypeBuilder<Gait>& t) {
    t.module("engine")
        .summary("a character's walk and breath, driven by its speed over the ground, with footsteps")
        .setting("body", &Gait::body)
        .setting("stride", &Gait::stride)
        .nonNegative()
        .setting("bob", &Gait::bob)
        .setting("sway", &Gait::sway)
        .setting("walkSpeed", &Gait::walkSpeed)
        .nonNegative()
        .setting("breath", &Gait::breath)
        .setting("breathTime", &Gait::breathTime)
        .nonNegative()
        .setting("steps", &Gait::steps)
        .setting("stepVolume", &Gait::stepVolume)
        .nonNegative()
        .state("speed", &Gait::speed)
        .state("walking", &Gait::walking)
        .state("stepCount", &Gait::stepCount);
}

} // namespace wf
