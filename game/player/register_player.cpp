/*
 * Hands the eight player component types to registerType on the one registry it is given;
 * registerGameTypes calls it as one of its steps. A new component here needs its header included
 * and its own registerType line.
 */
#include "game/player/register_player.h"
#include "engine/core/reflect.h"
#include "game/player/camera_zoom.h"
#include "game/player/game_manager.h"
#include "game/player/minimap.h"
#include "game/player/movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_controller2.h"
#include "game/player/smooth_follow_player_camera.h"
#include "game/player/switch_terget.h"

namespace wf {
void registerPlayer(Registry& reg) {
    registerType<Movement>(reg);
    registerType<PlayerController2>(reg);
    registerType<PlayerController>(reg);
    registerType<SmoothFollowPlayerCamera>(reg);
    registerType<Minimap>(reg);
    registerType<CameraZoom>(reg);
    registerType<GameManager>(reg);
    registerType<SwitchTerget>(reg);
}
} // namespace wf
