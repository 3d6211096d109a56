/*
 * Runs a menu button in two stages. A press plays the click and shrinks the button; a release
 * schedules ButtonAction by name, which restores the size and then acts on the flags set in the
 * scene. The remaining operations act at once, without the delay and without reading the flags.
 */
#include "game/flow/btn_scale.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/scene/scenes.h"
#include "game/common/names.h"

namespace wf {

namespace {
// Seconds between a release and its action, during which the button stays shrunk.
constexpr float kActionDelay = 0.5f;
} // namespace

void btnScale::reflect(TypeBuilder<btnScale>& t) {
    t.module("flow")
        .summary("a pressable menu button that shrinks, clicks and acts after release")
        .setting("InitialScale", &btnScale::InitialScale)
        .setting("ActiveScale", &btnScale::ActiveScale)
        .setting("btnClick", &btnScale::btnClick)
        .setting("Facebook", &btnScale::Facebook)
        .setting("PlayGame", &btnScale::PlayGame)
        .setting("MoreGames", &btnScale::MoreGames)
        .setting("TryGame", &btnScale::TryGame)
        .setting("RateButton", &btnScale::RateButton)
        .setting("socialPageLink1", &btnScale::socialPageLink1)
        .setting("socialPageLink2", &btnScale::socialPageLink2)
        .setting("developerPageLink1", &btnScale::developerPageLink1)
        .setting("developerPageLink2", &btnScale::developerPageLink2)
        .setting("appPageLink1", &btnScale::appPageLink1)
        .setting("appPageLink2", &btnScale::appPageLink2)
        .op("play", &btnScale::play)
        .op("MoreGame", &btnScale::MoreGame)
        .op("FB", &btnScale::FB)
        .op("Rate", &btnScale::Rate)
        .op("SoundOff", &btnScale::SoundOff)
        .op("ChangeToScene", &btnScale::ChangeToScene)
        .op("Exit", &btnScale::Exit)
        .op(names::kMsgButtonAction, &btnScale::ButtonAction)
        .hidden();
}

void btnScale::onPointerDown() {
    // The click goes through the button's own audio source; without one the press is
    // abandoned here, before the shrink.
    AudioSource* source = gameObject().getComponent<AudioSource>();
    // This stops only the press: onPointerUp makes no such check, so a button without an audio
    // source still acts after its release.
    if (!source) return;
    source->playOneShot(btnClick);
    // The depth is set to 0, not 1: flat UI does not show it.
    transform().setLocalScale(Vec3(ActiveScale, ActiveScale, 0));
}

void btnScale::onPointerUp() {
    // Every release schedules its own action; two quick releases act twice.
    invoke(names::kMsgButtonAction, kActionDelay);
}

// Reached through the name that onPointerUp passes to invoke, so the name registered in reflect
// must stay the same as the one used there. The flags are tested independently: with Facebook and
// PlayGame both set, the page is opened and the scene load is requested in the same call.
void btnScale::ButtonAction() {
    transform().setLocalScale(Vec3(InitialScale, InitialScale, 0));
    if (Facebook) world::openUrl(socialPageLink1);
    if (PlayGame) scenes::load(names::kLevelSelectScene);
    // Both flags are needed; either one alone opens nothing.
    if (TryGame && MoreGames) world::openUrl(developerPageLink1);
    if (RateButton) world::openUrl(appPageLink1);
}

void btnScale::play() {
    scenes::load(names::kLevelSelectScene);
}

void btnScale::MoreGame() {
    world::openUrl(developerPageLink2);
}

void btnScale::FB() {
    world::openUrl(socialPageLink2);
}

void btnScale::Rate() {
    world::openUrl(appPageLink2);
}

void btnScale::SoundOff(GameObject* Off) {
    if (!Off) return;
    // Flips the object's own flag, not its state in the hierarchy, so under an inactive parent the
    // flag still alternates from call to call.
    Off->setActive(!Off->activeSelf());
}

void btnScale::ChangeToScene(std::string sceneToChangeTo) {
    scenes::load(sceneToChangeTo);
}

void btnScale::Exit() {
    world::quit();
}

} // namespace wf
