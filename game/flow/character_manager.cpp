/*
 * Reacts to two kinds of event. Entering a tagged zone picks one environment set through a table
 * and switches the others off, while the camera operations swap the follow target together with
 * the two objects that go with each view. References are checked one at a time just before use, so
 * a missing one ends the step but keeps what was already done.
 */
#include "game/flow/character_manager.h"

#include "engine/physics/physics.h"
#include "game/common/names.h"

#include <string>

namespace wf {

namespace {
// Ties a zone tag to an index into envs. The index starts at 0 while the setting names start at 1:
// index 1 is Env2, and index 5, used by the last zone, is EnvGameOver.
struct EnvZone {
    const char* tag;
    std::size_t shown; // the one environment set left active
};
// No zone shows Env1: it shows only as the scene sets it, until the first zone.
constexpr EnvZone kEnvZones[] = {
    {names::kTagLevelChangeZone, 1},  {names::kTagLevelChangeZone1, 2}, {names::kTagLevelChangeZone2, 3},
    {names::kTagLevelChangeZone3, 4}, {names::kTagLevelChangeZone4, 5},
};
} // namespace

void CharacterManager::reflect(TypeBuilder<CharacterManager>& t) {
    t.module("flow")
        .summary("switches environment sets and the virtual camera's target")
        .setting("virtualCamera", &CharacterManager::virtualCamera)
        .setting("CharacterFaceTarget", &CharacterManager::CharacterFaceTarget)
        .setting("PlayerFollowCameraTarget", &CharacterManager::PlayerFollowCameraTarget)
        .setting("playerfaceTarget", &CharacterManager::playerfaceTarget)
        .setting("TPSBtn", &CharacterManager::TPSBtn)
        .setting("MCB", &CharacterManager::MCB);
    // Slots 0 to 4 get the names Env1 to Env5; slot 5 is named separately below.
    for (std::size_t i = 0; i < 5; ++i)
        t.setting("Env" + std::to_string(i + 1), &CharacterManager::envs, i);
    t.setting("EnvGameOver", &CharacterManager::envs, 5);
    t.op("switchCameraTarget", &CharacterManager::switchCameraTarget)
        .op("switchPlayerCameraTarget", &CharacterManager::switchPlayerCameraTarget)
        .op("switchTPSCamera", &CharacterManager::switchTPSCamera);
}

void CharacterManager::start() {
    if (!TPSBtn) return;
    TPSBtn->setActive(false);
}

void CharacterManager::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag;
    for (const EnvZone& z : kEnvZones) {
        if (tag != z.tag) continue;
        for (std::size_t i = 0; i < envs.size(); ++i) {
            GameObject* env = envs[i].get();
            // Sets are switched in index order, so an empty slot leaves those after it as they
            // were.
            if (!env) return;
            env->setActive(i == z.shown);
        }
    }
}

// Shared by both close-ups. The camera moves first, then TPSBtn appears and MCB hides;
// switchTPSCamera undoes all three.
void CharacterManager::closeUp(GameObject* target) {
    if (!virtualCamera) return;
    virtualCamera->setFollow(target);
    if (!TPSBtn) return;
    TPSBtn->setActive(true);
    if (!MCB) return;
    MCB->setActive(false);
}

void CharacterManager::switchCameraTarget(Gesture) {
    closeUp(CharacterFaceTarget.get());
}

void CharacterManager::switchPlayerCameraTarget(Gesture) {
    closeUp(playerfaceTarget.get());
}

// Works in the opposite order to closeUp, with the camera last, so the camera goes back to the
// player only when both TPSBtn and MCB are set.
void CharacterManager::switchTPSCamera() {
    if (!TPSBtn) return;
    TPSBtn->setActive(false);
    if (!MCB) return;
    MCB->setActive(true);
    if (!virtualCamera) return;
    virtualCamera->setFollow(PlayerFollowCameraTarget.get());
}

} // namespace wf
