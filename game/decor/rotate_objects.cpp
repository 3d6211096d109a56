/*
 * Turns the object on each update by rate times frame time, so the speed does not depend on the
 * frame rate. A rate of 90 over a 0.02 s frame gives 1.8 degrees.
 */
#include "game/decor/rotate_objects.h"

#include "engine/core/time.h"

namespace wf {

void RotateObjects::reflect(TypeBuilder<RotateObjects>& t) {
    t.module("decor")
        .summary("spins about its own Y axis at SpeedForChange degrees per second")
        .setting("SpeedForChange", &RotateObjects::SpeedForChange);
}

void RotateObjects::update() {
    float angle = static_cast<float>(SpeedForChange) * gametime::delta();
    transform().rotateBy(step_(Vec3(0, angle, 0)));
}

} // namespace wf
