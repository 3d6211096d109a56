// Puts the player at its start position when the scene begins; T and M teleport it to
// target points 1 and 2 (both in one frame: it ends at 2), and UI buttons (`gotolevel1`
// ... `gotolevel5`) to any of the five (`TargetPointL1` ... `TargetPointL5`).
#pragma once

#include "game/flow/player_placer.h"

namespace wf {

class SpawnManager : public PlayerPlacer {
    WF_COMPONENT(SpawnManager)
  public:
    void update() override;
};

} // namespace wf
