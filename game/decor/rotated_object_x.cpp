/*
 * Scales an integer rate by the frame time and applies the result as a turn on each update. While
 * game time is paused the delta is 0, and so is the turn.
 */
#include "game/decor/rotated_object_x.h"

#include "engine/core/time.h"

namespace wf {

void RotatedObjectX::reflect(TypeBuilder<RotatedObjectX>& t) {
    t.module("decor")
        .summary("spins about its own Y axis at SpeedForChange degrees per second")
        .setting("SpeedForChange", &RotatedObjectX::SpeedForChange);
}

void RotatedObjectX::update() {
    float angle = static_cast<float>(SpeedForChange) * gametime::delta();
    transform().rotateBy(step_(Vec3(0, angle, 0)));
}

} // namespace wf
