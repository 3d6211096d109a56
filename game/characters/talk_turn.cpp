/*
 * Supplies the steps that both sides of a conversation share and leaves the content of a turn to
 * tapTurn() in the derived class. A tap moves the line first and then runs the turn. Steps report
 * a missing reference as false, and whatever was switched before that point stays switched.
 */
#include "game/characters/talk_turn.h"

#include "engine/core/log.h"
#include "game/characters/dialogue_cycles.h"

namespace wf {

void TalkTurn::start() {
    // A missing label ends the setup here, before the audio source is taken or either collider is
    // closed.
    if (!dialogue::hideAllButFirst(texts)) return;
    audioSource.reset(gameObject().getComponent<AudioSource>());
    if (!PlayerCollider) return;
    PlayerCollider->setEnabled(false);
    if (!CharcterCollider) return;
    CharcterCollider->setEnabled(false);
}

void TalkTurn::OnTap() {
    if (!dialogue::nextLine(texts, currentIndex)) return;
    if (!tapTurn()) return;
    logLine("Tapped: " + gameObject().name);
}

void TalkTurn::NextText() {
    dialogue::nextLine(texts, currentIndex);
}

void TalkTurn::switchTarget() {
    // Passing false for facing brings the player's controls back and hides the return button.
    aimCamera(PlayerFollowCameraTarget, false, true);
}

bool TalkTurn::showPanelOf(bool playerSide) {
    if (!playerinfo) return false;
    playerinfo->setActive(playerSide);
    if (!charinfo) return false;
    charinfo->setActive(!playerSide);
    return true;
}

bool TalkTurn::makeTappable(bool playerSide) {
    if (!PlayerCollider) return false;
    PlayerCollider->setEnabled(playerSide);
    if (!CharcterCollider) return false;
    CharcterCollider->setEnabled(!playerSide);
    return true;
}

bool TalkTurn::playCycles() {
    // A missing source while a clip is due holds back the trigger too; on the silent call after
    // the last clip the trigger still fires.
    if (!dialogue::nextClip(audioClips, audioSource, currentClipIndex)) return false;
    return dialogue::nextTrigger(animator, animationNames, currentAnimationIndex);
}

void TalkTurn::aimCamera(const Ref<GameObject>& target, bool facing, bool withControls) {
    if (!virtualCamera) return;
    virtualCamera->setFollow(target.get());
    if (withControls) {
        if (!PlayerController) return;
        PlayerController->setActive(!facing);
    }
    if (!TPCbtn) return;
    TPCbtn->setActive(facing);
}

} // namespace wf
