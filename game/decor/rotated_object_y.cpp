/*
 * Turns the object a little on each update, by its rate times the frame time.
 */
#include "game/decor/rotated_object_y.h"

#include "engine/core/time.h"

namespace wf {

void RotatedObjectY::reflect(TypeBuilder<RotatedObjectY>& t) {
    t.module("decor")
        .summary("spins about its own X axis at SpeedForChange degrees per second")
        .setting("SpeedForChange", &RotatedObjectY::SpeedForChange);
}

void RotatedObjectY::update() {
    float angle = static_cast<float>(SpeedForChange) * gametime::delta();
    // The angle sits in the first component, so the turn is about X whatever the class name
    // suggests.
    transform().rotateBy(step_(Vec3(angle, 0, 0)));
}

} // namespace wf
