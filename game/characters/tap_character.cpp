#include "game/characters/tap_character.h"

#include "engine/core/log.h"
#include "game/characters/dialogue_cycles.h"

namespace wf {

void TapCharacter::reflect(TypeBuilder<TapCharacter>& t) {
    using C = TapCharacter;
    t.setting("charinfo", &C::charinfo)
        .setting("playerinfo", &C::playerinfo)
        .setting("TalkingZone", &C::TalkingZone)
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
        .op("PlaycharacterNextAudio", &C::PlaycharacterNextAudio)
        .op("CharacterFaceCam", &C::CharacterFaceCam)
        .op("switchTarget", &C::switchTarget);
}

void TapCharacter::start() {
    if (!dialogue::hideAllButFirst(texts)) return;
    audioSource.reset(gameObject().getComponent<AudioSource>());
    if (!PlayerCollider) return;
    PlayerCollider->setEnabled(false);
    if (!CharcterCollider) return;
    CharcterCollider->setEnabled(false);
}

void TapCharacter::OnTap() {
    if (!dialogue::nextLine(texts, currentIndex)) return;
    if (!playerinfo) return;
    playerinfo->setActive(false);
    if (!charinfo) return;
    charinfo->setActive(true);
    if (!playNext()) return;
    logLine("Tapped: " + gameObject().name);
}

void TapCharacter::NextText() {
    dialogue::nextLine(texts, currentIndex);
}

void TapCharacter::PlaycharacterNextAudio() {
    playNext();
}

bool TapCharacter::playNext() {
    if (!PlayerCollider) return false;
    PlayerCollider->setEnabled(true);
    if (!CharcterCollider) return false;
    CharcterCollider->setEnabled(false);
    if (!TalkingZone) return false;
    TalkingZone->setActive(false);
    if (!dialogue::nextClip(audioClips, audioSource, currentClipIndex)) return false;
    return dialogue::nextTrigger(animator, animationNames, currentAnimationIndex);
}

void TapCharacter::CharacterFaceCam() {
    if (!virtualCamera) return;
    virtualCamera->setFollow(newTarget.get());
    if (!PlayerController) return;
    PlayerController->setActive(false);
    if (!TPCbtn) return;
    TPCbtn->setActive(true);
}

void TapCharacter::switchTarget() {
    if (!virtualCamera) return;
    virtualCamera->setFollow(PlayerFollowCameraTarget.get());
    if (!PlayerController) return;
    PlayerController->setActive(true);
    if (!TPCbtn) return;
    TPCbtn->setActive(false);
}

} // namespace wf
