/*
 * Turns the object on each update by its integer rate times the frame time. A rate of -30 over a
 * 0.1 s frame gives -3 degrees about Z.
 */
#include "game/decor/rotated_object_z.h"

#include "engine/core/time.h"

namespace wf {

void RotatedObjectZ::reflect(TypeBuilder<RotatedObjectZ>& t) {
    t.module("decor")
        .summary("spins about its own Z axis at SpeedForChange degrees per second")
        .setting("SpeedForChange", &RotatedObjectZ::SpeedForChange);
}

void RotatedObjectZ::update() {
    float angle = static_cast<float>(SpeedForChange) * gametime::delta();
    transform().rotateBy(step_(Vec3(0, 0, angle)));
}

} // namespace wf
