// PlayerAI: the player's own gun. At start it takes the first active object tagged "Enemy"
// as its target (held in `player`); while that target is within `detectionRange` it faces it
// and fires at `fireRate`. It touches no navigation agent.
#pragma once

#include "game/combat/shooter.h"

namespace wf {

class PlayerAI : public RangeGun {
    WF_COMPONENT(PlayerAI)
  public:
    void start() override;
    void update() override;
};

} // namespace wf
