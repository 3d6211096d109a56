#include "game/decor/wheel_rotation.h"

#include "engine/core/time.h"

namespace wf {

void WheelRotation::reflect(TypeBuilder<WheelRotation>& t) {
    t.state("speed", &WheelRotation::speed);
}

void WheelRotation::update() {
    transform().rotate(Vec3(0, 0, speed * gametime::delta()));
}

} // namespace wf
