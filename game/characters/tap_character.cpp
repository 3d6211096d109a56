/*
 * Runs the character's turn as a chain of base-class steps around hiding the talking zone, and the
 * first missing reference ends the chain. PlaycharacterNextAudio enters that chain after the panel
 * step, so calling it directly changes neither the panels nor the dialogue line.
 */
#include "game/characters/tap_character.h"

namespace wf {

void TapCharacter::reflect(TypeBuilder<TapCharacter>& t) {
    t.module("characters").summary("the character's turn in a talk: next line, clip and trigger on a tap");
    using C = TapCharacter;
    t.setting("charinfo", &C::charinfo)
        .setting("playerinfo", &C::playerinfo)
        .setting("TalkingZone", &C::TalkingZone);
    reflectTurn(t);
    t.op("OnTap", &C::OnTap)
        .hidden()
        .op("NextText", &C::NextText)
        .op("PlaycharacterNextAudio", &C::PlaycharacterNextAudio)
        .op("CharacterFaceCam", &C::CharacterFaceCam)
        .op("switchTarget", &C::switchTarget);
}

bool TapCharacter::tapTurn() {
    // The && keeps the colliders from changing hands when a panel is missing.
    return showPanelOf(false) && playNext();
}

void TapCharacter::PlaycharacterNextAudio() {
    playNext();
}

bool TapCharacter::playNext() {
    if (!makeTappable(true)) return false;
    // By now the player's collider is already on; a missing zone skips only the clip and trigger.
    if (!TalkingZone) return false;
    TalkingZone->setActive(false);
    return playCycles();
}

void TapCharacter::CharacterFaceCam() {
    aimCamera(newTarget, true, true);
}

} // namespace wf
