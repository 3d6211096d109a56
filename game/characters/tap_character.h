// The character's side of a conversation, on the character's object. A tap on the
// character (through `CharcterCollider`) shows its next line, switches the info panels to
// the character, hands the tappable collider to the player, hides the talking zone and
// plays the next clip and trigger. The zone router opens and closes the conversation by
// switching the same colliders and panels.
#pragma once

#include "game/characters/talk_turn.h"

namespace wf {

class TapCharacter : public TalkTurn {
    WF_COMPONENT(TapCharacter)
  public:
    /// The object carrying the "TalkingZone" volume; hidden once the character has spoken.
    Ref<GameObject> TalkingZone;

    /// Hands the turn to the player, hides the talking zone, then the clip and trigger cycles.
    void PlaycharacterNextAudio();
    /// Points the camera at the character and hides the player's controls (only when a
    /// virtual camera is set).
    void CharacterFaceCam();

  protected:
    /// The panels switch to the character before the hand-over.
    bool tapTurn() override;

  private:
    bool playNext();
};

} // namespace wf
