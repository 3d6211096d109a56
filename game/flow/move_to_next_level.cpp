/*
 * Completes a level when the player enters the trigger: start() works out the next build index,
 * and the enter callback requests that scene and saves the progress.
 */
#include "game/flow/move_to_next_level.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scenes.h"
#include "game/common/names.h"

namespace wf {

void MoveToNextLevel::reflect(TypeBuilder<MoveToNextLevel>& t) {
    t.module("flow")
        .summary("completes a level when the player enters: next scene, saved level")
        .setting("nextSceneLoad", &MoveToNextLevel::nextSceneLoad);
}

void MoveToNextLevel::start() {
    nextSceneLoad = scenes::activeBuildIndex() + 1;
}

void MoveToNextLevel::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != names::kTagPlayer) return;
    // On the last level neither a load nor a save follows, so the player stays in the scene and
    // "levelAt" is unchanged.
    if (scenes::activeBuildIndex() == names::kLastChainBuildIndex) {
        logLine("You Completed ALL Levels");
        return;
    }
    // The load is a request, so the save below still runs. Leaving index 3 requests 4 and raises a
    // saved 3 to 4, while a saved 6 stays.
    scenes::load(nextSceneLoad);
    // Raised only, never lowered: replaying an earlier level keeps later progress.
    if (nextSceneLoad > prefs::getInt(names::kKeyLevelAt, 0))
        prefs::setInt(names::kKeyLevelAt, nextSceneLoad);
}

} // namespace wf
