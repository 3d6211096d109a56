/*
 * Passes a gesture on to GameManager::switchTarget and does nothing when no switcher is set.
 */
#include "game/player/switch_terget.h"

namespace wf {

void SwitchTerget::reflect(TypeBuilder<SwitchTerget>& t) {
    t.module("player")
        .summary("gesture handler returning the camera to the player")
        .setting("GameManager", &SwitchTerget::GameManager)
        .op("ChangeColor2", &SwitchTerget::ChangeColor2);
}

void SwitchTerget::ChangeColor2(Gesture /*gesture*/) {
    // The wf:: is needed because the member GameManager hides the class name here.
    if (wf::GameManager* gm = GameManager.get()) gm->switchTarget();
}

} // namespace wf
