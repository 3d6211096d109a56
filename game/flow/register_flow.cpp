#include "engine/core/reflect.h"
#include "game/flow/btn_scale.h"
#include "game/flow/character_manager.h"
#include "game/flow/collider_manager.h"
#include "game/flow/delete_preferences.h"
#include "game/flow/level_lock_unlock.h"
#include "game/flow/level_selection.h"
#include "game/flow/load_level.h"
#include "game/flow/menu_controller.h"
#include "game/flow/move_to_next_level.h"
#include "game/flow/player_spawner.h"
#include "game/flow/scene_managing.h"
#include "game/flow/spawn_manager.h"
#include "game/flow/splash.h"
#include "game/flow/splash_menu_controller.h"
#include "game/register_game.h"

namespace wf {
void registerFlow(Registry& reg) {
    registerType<Splash>(reg, "flow", "fades the splash image in and out, then loads the next scene");
    registerType<SplashMenuController>(reg, "flow", "steps the start menu's screens forward");
    registerType<btnScale>(reg, "flow",
                           "a pressable menu button that shrinks, clicks and acts after release");
    registerType<LevelSelection>(reg, "flow", "disables the level-select buttons beyond the saved level");
    registerType<MoveToNextLevel>(reg, "flow",
                                  "completes a level when the player enters: next scene, saved level");
    registerType<LevelLockUnlock>(reg, "flow",
                                  "a moving completion trigger that completes on \"Damage\" contacts");
    registerType<DeletePreferences>(reg, "flow", "erases every saved key when M is pressed");
    registerType<SceneManaging>(reg, "flow", "scene commands: change scene, quit, new game");
    registerType<LoadLevel>(reg, "flow", "scene commands: change scene by name, quit");
    registerType<MenuController>(reg, "flow", "the in-level menu: scene commands and eleven panel toggles");
    registerType<ColliderManager>(reg, "flow", "the player's zone router: loads, teleports, talk colliders");
    registerType<PlayerSpawner>(reg, "flow",
                                "puts the player at its start; X respawns; teleports by buttons");
    registerType<SpawnManager>(reg, "flow", "puts the player at its start; T, M and buttons teleport it");
    registerType<CharacterManager>(reg, "flow", "switches environment sets and the virtual camera's target");
}
} // namespace wf
