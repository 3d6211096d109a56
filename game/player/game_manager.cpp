/*
 * faceCharacter and switchTarget differ just in the target and button state they hand to follow,
 * which does the work. start goes through switchTarget, so the camera begins on the player. The
 * per-character settings and calls are registered in loops that turn the numbers 1 to 5 into
 * names.
 */
#include "game/player/game_manager.h"

#include <string>

namespace wf {

namespace {
// Character 1's names carry no number.
std::string characterSuffix(int n) {
    return n == 1 ? "" : std::to_string(n);
}
} // namespace

void GameManager::reflect(TypeBuilder<GameManager>& t) {
    t.module("player")
        .summary("switches the virtual camera's follow target")
        .setting("virtualCamera", &GameManager::virtualCamera);
    for (int n = 1; n <= kCharacters; ++n)
        t.setting("newTarget" + characterSuffix(n), &GameManager::newTargets, n - 1);
    t.setting("PlayerFollowCameraTarget", &GameManager::PlayerFollowCameraTarget)
        .setting("TPCbtn", &GameManager::TPCbtn);
    // The lambda copies n, because the loop variable is gone by the time the call is made.
    for (int n = 1; n <= kCharacters; ++n)
        t.call("CharacterFaceCam" + characterSuffix(n), [n](GameManager& m) { m.faceCharacter(n); });
    t.op("switchTarget", &GameManager::switchTarget);
}

void GameManager::start() {
    switchTarget();
}

// n counts from 1 and becomes an index without a range test, so callers must keep it within 1 to
// kCharacters.
void GameManager::faceCharacter(int n) {
    follow(newTargets[n - 1].get(), true);
}

void GameManager::switchTarget() {
    follow(PlayerFollowCameraTarget.get(), false);
}

void GameManager::follow(GameObject* target, bool buttonShown) {
    VirtualCamera* cam = virtualCamera.get();
    // Unguarded in the design: without a camera the call stops here, button untouched.
    if (!cam) return;
    cam->setFollow(target);
    if (GameObject* btn = TPCbtn.get()) btn->setActive(buttonShown);
}

} // namespace wf
