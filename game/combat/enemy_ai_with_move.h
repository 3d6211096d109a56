// EnemyAIWithMove: a walking enemy gun. Every frame it sends its own navigation agent to
// `target`; while the player is within `detectionRange` it also moves straight at the player
// (height included), faces it and fires at `fireRate`; out of range its model gets "walk".
#pragma once

#include "engine/nav/nav_agent.h"
#include "game/combat/shooter.h"

namespace wf {

class EnemyAIWithMove : public RangeGun {
    WF_COMPONENT(EnemyAIWithMove)
  public:
    /// Where the own navigation agent is sent, every frame.
    Ref<GameObject> target;
    /// Chase speed, units per second.
    float speed = 5;

    void start() override;
    void update() override;

  private:
    Ref<NavAgent> agent;
};

} // namespace wf
