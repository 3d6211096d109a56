#include "engine/core/reflect.h"
#include "game/player/camera_zoom.h"
#include "game/player/game_manager.h"
#include "game/player/minimap.h"
#include "game/player/movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_controller2.h"
#include "game/player/smooth_follow_player_camera.h"
#include "game/player/switch_terget.h"
#include "game/register_game.h"

namespace wf {
void registerPlayer(Registry& reg) {
    registerType<Movement>(reg, "player",
                           "tank steering: drives along its facing and turns, per physics step");
    registerType<PlayerController2>(reg, "player", "strafe steering: slides on both axes every frame");
    registerType<PlayerController>(reg, "player",
                                   "waypoint hops on Space or a button, wrapping after the last");
    registerType<SmoothFollowPlayerCamera>(reg, "player",
                                           "follow camera easing heading and height behind its target");
    registerType<Minimap>(reg, "player", "overhead camera above the player, turned with its heading");
    registerType<CameraZoom>(reg, "player", "eases the field of view between normal and zoomed");
    registerType<GameManager>(reg, "player", "switches the virtual camera's follow target");
    registerType<SwitchTerget>(reg, "player", "gesture handler returning the camera to the player");
}
} // namespace wf
