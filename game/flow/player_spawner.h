// Puts the player at its start position when the scene begins, keeps it active, and on X
// takes it out and puts it back at the start (it comes back active on the next frame).
// Sits on an object other than the player, so that it keeps running while the player is
// inactive.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <array>

namespace wf {

class PlayerSpawner : public Component {
    WF_COMPONENT(PlayerSpawner)
  public:
    Ref<GameObject> StartPosition;
    /// `StartPositionL1` ... `StartPositionL5`: destinations of `GotoL1` ... `GotoL5`.
    std::array<Ref<GameObject>, 5> levelStarts;
    Ref<GameObject> Player;

    void start() override;
    void update() override;
    /// Teleports the player to level start `n` (1..5).
    void gotoLevel(int n);
};

} // namespace wf
