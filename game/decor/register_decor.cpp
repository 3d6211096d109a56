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
#include "game/register_game.h"

namespace wf {
void registerDecor(Registry& reg) {
    registerType<WheelRotation>(reg, "decor", "spins about its own Z axis at 50 degrees per second");
    registerType<RotatedObjectX>(reg, "decor",
                                 "spins about its own Y axis at SpeedForChange degrees per second");
    registerType<RotatedObjectY>(reg, "decor",
                                 "spins about its own X axis at SpeedForChange degrees per second");
    registerType<RotatedObjectZ>(reg, "decor",
                                 "spins about its own Z axis at SpeedForChange degrees per second");
    registerType<RotateObjects>(reg, "decor",
                                "spins about its own Y axis at SpeedForChange degrees per second");
    registerType<scrollUV>(reg, "decor", "scrolls its own material's texture with game time");
    registerType<FPSDisplay>(reg, "decor", "shows the frame rate as \"FPS: N\"");
    registerType<AnimationTest>(reg, "decor",
                                "buttons firing anim2 (click) and anim1 (click2) on its animator");
    registerType<Ball>(reg, "decor", "marker with no behaviour");
}
} // namespace wf
