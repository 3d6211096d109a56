/*
 * Hands the registry one registerType call for each decor component type. The calls share nothing
 * but the registry passed in. A new decor component needs its header included here and its own
 * line in the function below.
 */
#include "game/decor/register_decor.h"
#include "engine/core/reflect.h"
#include "game/decor/animation_test.h"
#include "game/decor/ball.h"
#include "game/decor/fps_display.h"
#include "game/decor/rotate_objects.h"
#include "game/decor/rotated_object_x.h"
#include "game/decor/rotated_object_y.h"
#include "game/decor/rotated_object_z.h"
#include "game/decor/scroll_uv.h"
#include "game/decor/wheel_rotation.h"

namespace wf {
void registerDecor(Registry& reg) {
    registerType<WheelRotation>(reg);
    registerType<RotatedObjectX>(reg);
    registerType<RotatedObjectY>(reg);
    registerType<RotatedObjectZ>(reg);
    registerType<RotateObjects>(reg);
    registerType<scrollUV>(reg);
    registerType<FPSDisplay>(reg);
    registerType<AnimationTest>(reg);
    registerType<Ball>(reg);
}
} // namespace wf
