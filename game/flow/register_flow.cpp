#include "engine/core/reflect.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/ColliderManager.h"
#include "game/flow/DeletePreferences.h"
#include "game/flow/LevelLockUnlock.h"
#include "game/flow/LevelSelection.h"
#include "game/flow/LoadLevel.h"
#include "game/flow/MenuController.h"
#include "game/flow/MoveToNextLevel.h"
#include "game/flow/PlayerSpawner.h"
#include "game/flow/SceneManaging.h"
#include "game/flow/SpawnManager.h"
#include "game/flow/Splash.h"
#include "game/flow/SplashMenuController.h"
#include "game/flow/btnScale.h"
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
