// EnemyAI: a standing enemy gun. While the player is within `detectionRange` it faces the
// player, switches its model's navigation agent on and fires at `fireRate`; out of range it
// does nothing. The player is looked up once at start by tag.
#pragma once

#include "game/combat/shooter.h"

namespace wf {

class EnemyAI : public RangeGun {
    WF_COMPONENT(EnemyAI)
  public:
    void start() override;
    void update() override;
};

} // namespace wf
