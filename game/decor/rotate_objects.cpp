#include "game/decor/rotate_objects.h"

#include "engine/core/time.h"

namespace wf {

void RotateObjects::reflect(TypeBuilder<RotateObjects>& t) {
    t.setting("SpeedForChange", &RotateObjects::SpeedForChange);
}

void RotateObjects::update() {
    float angle = static_cast<float>(SpeedForChange) * gametime::delta();
    transform().rotate(Vec3(0, angle, 0));
}

} // namespace wf
