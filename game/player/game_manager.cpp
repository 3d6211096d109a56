#include "game/player/game_manager.h"

namespace wf {

void GameManager::reflect(TypeBuilder<GameManager>& t) {
    t.setting("virtualCamera", &GameManager::virtualCamera)
        .setting("newTarget", &GameManager::newTarget)
        .setting("newTarget2", &GameManager::newTarget2)
        .setting("newTarget3", &GameManager::newTarget3)
        .setting("newTarget4", &GameManager::newTarget4)
        .setting("newTarget5", &GameManager::newTarget5)
        .setting("PlayerFollowCameraTarget", &GameManager::PlayerFollowCameraTarget)
        .setting("TPCbtn", &GameManager::TPCbtn)
        .op("CharacterFaceCam", &GameManager::CharacterFaceCam)
        .op("CharacterFaceCam2", &GameManager::CharacterFaceCam2)
        .op("CharacterFaceCam3", &GameManager::CharacterFaceCam3)
        .op("CharacterFaceCam4", &GameManager::CharacterFaceCam4)
        .op("CharacterFaceCam5", &GameManager::CharacterFaceCam5)
        .op("switchTarget", &GameManager::switchTarget);
}

void GameManager::start() {
    switchTarget();
}

void GameManager::CharacterFaceCam() {
    faceCharacter(newTarget);
}
void GameManager::CharacterFaceCam2() {
    faceCharacter(newTarget2);
}
void GameManager::CharacterFaceCam3() {
    faceCharacter(newTarget3);
}
void GameManager::CharacterFaceCam4() {
    faceCharacter(newTarget4);
}
void GameManager::CharacterFaceCam5() {
    faceCharacter(newTarget5);
}

void GameManager::faceCharacter(const Ref<GameObject>& followTarget) {
    VirtualCamera* cam = virtualCamera.get();
    if (!cam) return;
    cam->setFollow(followTarget.get());
    if (GameObject* btn = TPCbtn.get()) btn->setActive(true);
}

void GameManager::switchTarget() {
    VirtualCamera* cam = virtualCamera.get();
    // Unguarded in the design: without a camera the call stops here, button untouched.
    if (!cam) return;
    cam->setFollow(PlayerFollowCameraTarget.get());
    if (GameObject* btn = TPCbtn.get()) btn->setActive(false);
}

} // namespace wf
