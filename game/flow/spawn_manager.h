// Puts the player at its start position when the scene begins; T and M teleport it to
// target points 1 and 2 (both in one frame: it ends at 2), and UI buttons to any of five.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <array>

namespace wf {

class SpawnManager : public Component {
    WF_COMPONENT(SpawnManager)
  public:
    Ref<GameObject> StartPosition;
    /// `TargetPointL1` ... `TargetPointL5`: destinations of `gotolevel1` ... `gotolevel5`.
    std::array<Ref<GameObject>, 5> targetPoints;
    Ref<GameObject> Player;

    void start() override;
    void update() override;
    /// Teleports the player to target point `n` (1..5).
    void gotoLevel(int n);
};

} // namespace wf
