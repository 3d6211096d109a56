#include "game/characters/tap_player.h"

namespace wf {

void TapPlayer::reflect(TypeBuilder<TapPlayer>& t) {
    t.module("characters").summary("the player's turn in a talk: next line, clip and trigger on a tap");
    using C = TapPlayer;
    t.setting("charinfo", &C::charinfo).setting("playerinfo", &C::playerinfo);
    reflectTurn(t);
    t.op("OnTap", &C::OnTap)
        .hidden()
        .op("NextText", &C::NextText)
        .op("PlayPlayerNextAudio", &C::PlayPlayerNextAudio)
        .op("PlayerFaceCam", &C::PlayerFaceCam)
        .op("switchTarget", &C::switchTarget);
}

bool TapPlayer::tapTurn() {
    return playNext();
}

void TapPlayer::PlayPlayerNextAudio() {
    playNext();
}

bool TapPlayer::playNext() {
    // Unlike the character's side, the panel switch belongs to this step, so a button
    // bound to it switches the panels too.
    if (!showPanelOf(true)) return false;
    if (!makeTappable(false)) return false;
    return playCycles();
}

void TapPlayer::PlayerFaceCam() {
    aimCamera(newTarget, true, false);
}

} // namespace wf
