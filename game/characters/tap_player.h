// The player's side of a conversation, on the player's talk object. A tap on the player
// (through `PlayerCollider`) shows the player's next line, switches the info panels to the
// player, hands the tappable collider back to the character and plays the player's next
// clip and trigger.
#pragma once

#include "game/characters/talk_turn.h"

namespace wf {

class TapPlayer : public TalkTurn {
    WF_COMPONENT(TapPlayer)
  public:
    /// Switches the panels to the player, hands the turn back to the character, then the
    /// clip and trigger cycles.
    void PlayPlayerNextAudio();
    /// Points the camera at the player's face (only when a virtual camera is set); the
    /// player's controls stay as they are.
    void PlayerFaceCam();

  protected:
    bool tapTurn() override;

  private:
    bool playNext();
};

} // namespace wf
