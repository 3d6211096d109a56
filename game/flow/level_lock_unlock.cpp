/*
 * Moves its own object by the input axes and completes the level on contact with a damage
 * collider. start() fixes the target index, update() does the moving and onTriggerStay() makes the
 * scene requests. A load is only a request, so the code after it still runs and a later request
 * replaces an earlier one.
 */
#include "game/flow/level_lock_unlock.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scenes.h"
#include "game/common/names.h"

namespace wf {

void LevelLockUnlock::reflect(TypeBuilder<LevelLockUnlock>& t) {
    t.module("flow")
        .summary("a moving completion trigger that completes on \"Damage\" contacts")
        .setting("nextSceneLoad", &LevelLockUnlock::nextSceneLoad)
        .setting("speed", &LevelLockUnlock::speed);
}

void LevelLockUnlock::start() {
    nextSceneLoad = scenes::activeBuildIndex() + 1;
}

void LevelLockUnlock::update() {
    // Scaling by the frame's duration makes speed a rate per second, whatever the frame rate.
    float step = speed * gametime::delta();
    transform().translate(
        Vec3(step * input::getAxis(names::kAxisHorizontal), 0, step * input::getAxis(names::kAxisVertical)));
}

void LevelLockUnlock::onTriggerStay(Collider& other) {
    // Repeats on every physics step of the contact; the requests and the raise are the
    // same each time, so repeating them changes nothing.
    if (other.gameObject().tag != names::kTagDamage) return;
    // The last level returns before the save, so "levelAt" is never raised past the end of the
    // chain here.
    if (scenes::activeBuildIndex() == names::kLastChainBuildIndex) {
        logLine("You Completed ALL Levels");
        scenes::load(names::kGameOver);
        return;
    }
    scenes::load(nextSceneLoad);
    // The saved index only rises: with 5 as the next scene, a saved 3 becomes 5 and a saved 7
    // stays.
    if (nextSceneLoad > prefs::getInt(names::kKeyLevelAt, 0))
        prefs::setInt(names::kKeyLevelAt, nextSceneLoad);
    scenes::load(names::kLevelSelectScene);
}

} // namespace wf
