/*
 * Enters the flow component types in the registry that the caller passes in. The header only
 * forward-declares Registry, so its users need not include the reflection code, while this file
 * includes each component's header to name its type.
 */
#include "game/flow/register_flow.h"
#include "engine/core/reflect.h"
#include "game/flow/btn_scale.h"
#include "game/flow/character_manager.h"
#include "game/flow/collider_manager.h"
#include "game/flow/delete_preferences.h"
#include "game/flow/goal.h"
#include "game/flow/level_exit.h"
#include "game/flow/level_lock_unlock.h"
#include "game/flow/level_selection.h"
#include "game/flow/load_level.h"
#include "game/flow/menu_controller.h"
#include "game/flow/move_to_next_level.h"
#include "game/flow/player_spawner.h"
#include "game/flow/run_end.h"
#include "game/flow/scene_managing.h"
#include "game/flow/spawn_manager.h"
#include "game/flow/splash.h"
#include "game/flow/splash_menu_controller.h"

namespace wf {
// Only concrete components are listed. The shared bases MenuCommands and PlayerPlacer have no line
// of their own; their settings and operations are registered by the derived types through
// reflectCommands() and reflectPlaces().
void registerFlow(Registry& reg) {
    registerType<Splash>(reg);
    registerType<SplashMenuController>(reg);
    registerType<btnScale>(reg);
    registerType<LevelSelection>(reg);
    registerType<MoveToNextLevel>(reg);
    registerType<LevelLockUnlock>(reg);
    registerType<DeletePreferences>(reg);
    registerType<SceneManaging>(reg);
    registerType<LoadLevel>(reg);
    registerType<MenuController>(reg);
    registerType<ColliderManager>(reg);
    registerType<PlayerSpawner>(reg);
    registerType<SpawnManager>(reg);
    registerType<CharacterManager>(reg);
    // Additions of the bundled game: goals that open the exits, the ends of a run.
    registerType<Goal>(reg);
    registerType<LevelExit>(reg);
    registerType<RunEnd>(reg);
}
} // namespace wf
