/*
 * update overwrites the step values and fixedUpdate applies the latest ones, so two physics steps
 * between frames move the character twice by the same amount.
 */
#include "game/player/movement.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/common/names.h"

namespace wf {

void Movement::reflect(TypeBuilder<Movement>& t) {
    t.module("player")
        .summary("tank steering: drives along its facing and turns, per physics step")
        .setting("speed", &Movement::speed)
        .setting("rotateSpeed", &Movement::rotateSpeed)
        .state("movement", &Movement::movement)
        .state("rotation", &Movement::rotation);
}

void Movement::update() {
    movement.z = input::getAxis(names::kAxisVertical) * speed * gametime::delta();
    rotation = input::getAxis(names::kAxisHorizontal) * rotateSpeed * gametime::delta();
}

void Movement::fixedUpdate() {
    // Translating first moves the character along the heading it had before this step's turn.
    transform().translate(movement);
    transform().rotate(Vec3(0, rotation, 0));
}

} // namespace wf
