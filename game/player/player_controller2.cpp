/*
 * Each frame scales both axes by speed and frame time and moves the character by the result, so
 * the distance per second does not depend on the frame rate.
 */
#include "game/player/player_controller2.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/common/names.h"

namespace wf {

namespace {
constexpr float kFixedMoveSpeed = 5;
}

void PlayerController2::reflect(TypeBuilder<PlayerController2>& t) {
    t.module("player")
        .summary("strafe steering: slides on both axes every frame")
        .setting("moveSpeed", &PlayerController2::moveSpeed);
}

void PlayerController2::start() {
    moveSpeed = kFixedMoveSpeed;
}

void PlayerController2::update() {
    float dt = gametime::delta();
    float h = input::getAxis(names::kAxisHorizontal);
    float v = input::getAxis(names::kAxisVertical);
    // The two axes are not normalised: both at 1 give about 7.07 units per second.
    transform().translate(Vec3(moveSpeed * h * dt, 0, moveSpeed * v * dt));
}

} // namespace wf
