/*
 * Advances the wheel on each update by its speed times the frame time; a 0.02 s frame turns it 1
 * degree.
 */
#include "game/decor/wheel_rotation.h"

#include "engine/core/time.h"

namespace wf {

void WheelRotation::reflect(TypeBuilder<WheelRotation>& t) {
    t.module("decor")
        .summary("spins about its own Z axis at 50 degrees per second")
        .state("speed", &WheelRotation::speed);
}

void WheelRotation::update() {
    transform().rotateBy(step_(Vec3(0, 0, speed * gametime::delta())));
}

} // namespace wf
