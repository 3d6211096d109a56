// PlayerLife: the player's health bar with the damage, health and bullet contacts only.
// Besides the contacts, every frame outside the cooldown at health 1 or below shows the
// game-over panel, so the game ends without a further contact once the last hit's
// cooldown has run out.
#pragma once

#include "game/combat/player_health.h"

namespace wf {

class PlayerLife : public PlayerHealth {
    WF_COMPONENT(PlayerLife)
  public:
    void start() override;
    void update() override;
    /// Deletes every saved value.
    void Reset();
};

} // namespace wf
