#include "game/characters/tap_player.h"

#include "engine/core/log.h"
#include "game/characters/dialogue_cycles.h"

namespace wf {

void TapPlayer::reflect(TypeBuilder<TapPlayer>& t) {
    using C = TapPlayer;
    t.setting("charinfo", &C::charinfo)
        .setting("playerinfo", &C::playerinfo)
        .setting("audioClips", &C::audioClips)
        .state("audioSource", &C::audioSource)
        .state("currentClipIndex", &C::currentClipIndex)
        .setting("animator", &C::animator)
        .setting("animationNames", &C::animationNames)
        .state("currentAnimationIndex", &C::currentAnimationIndex)
        .setting("PlayerCollider", &C::PlayerCollider)
        .setting("CharcterCollider", &C::CharcterCollider)
        .setting("texts", &C::texts)
        .state("currentIndex", &C::currentIndex)
        .setting("PlayerFollowCameraTarget", &C::PlayerFollowCameraTarget)
        .setting("virtualCamera", &C::virtualCamera)
        .setting("PlayerController", &C::PlayerController)
        .setting("newTarget", &C::newTarget)
        .setting("TPCbtn", &C::TPCbtn)
        .op("OnTap", &C::OnTap)
        .hidden()
        .op("NextText", &C::NextText)
        .op("PlayPlayerNextAudio", &C::PlayPlayerNextAudio)
        .op("PlayerFaceCam", &C::PlayerFaceCam)
        .op("switchTarget", &C::switchTarget);
}

void TapPlayer::start() {
    if (!dialogue::hideAllButFirst(texts)) return;
    audioSource.reset(gameObject().getComponent<AudioSource>());
    if (!PlayerCollider) return;
    PlayerCollider->setEnabled(false);
    if (!CharcterCollider) return;
    CharcterCollider->setEnabled(false);
}

void TapPlayer::OnTap() {
    if (!dialogue::nextLine(texts, currentIndex)) return;
    if (!playNext()) return;
    logLine("Tapped: " + gameObject().name);
}

void TapPlayer::NextText() {
    dialogue::nextLine(texts, currentIndex);
}

void TapPlayer::PlayPlayerNextAudio() {
    playNext();
}

bool TapPlayer::playNext() {
    // Unlike the character's side, the panel switch belongs to this step, so a button
    // bound to it switches the panels too.
    if (!playerinfo) return false;
    playerinfo->setActive(true);
    if (!charinfo) return false;
    charinfo->setActive(false);
    if (!PlayerCollider) return false;
    PlayerCollider->setEnabled(false);
    if (!CharcterCollider) return false;
    CharcterCollider->setEnabled(true);
    if (!dialogue::nextClip(audioClips, audioSource, currentClipIndex)) return false;
    return dialogue::nextTrigger(animator, animationNames, currentAnimationIndex);
}

void TapPlayer::PlayerFaceCam() {
    if (!virtualCamera) return;
    virtualCamera->setFollow(newTarget.get());
    if (!TPCbtn) return;
    TPCbtn->setActive(true);
}

void TapPlayer::switchTarget() {
    if (!virtualCamera) return;
    virtualCamera->setFollow(PlayerFollowCameraTarget.get());
    if (!PlayerController) return;
    PlayerController->setActive(true);
    if (!TPCbtn) return;
    TPCbtn->setActive(false);
}

} // namespace wf
