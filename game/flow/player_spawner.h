// Puts the player at its start position when the scene begins, keeps it active, and on X
// takes it out and puts it back at the start (it comes back active on the next frame).
// Sits on an object other than the player, so that it keeps running while the player is
// inactive. `GotoL1` ... `GotoL5` teleport it to `StartPositionL1` ... `StartPositionL5`.
#pragma once

#include "game/flow/player_placer.h"

namespace wf {

class PlayerSpawner : public PlayerPlacer {
    WF_COMPONENT(PlayerSpawner)
  public:
    void update() override;
};

} // namespace wf
