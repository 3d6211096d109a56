// EnemyAIWithMove: a walking enemy gun. Every frame it sends its own navigation agent to
// `target`; while the player is within `detectionRange` it also moves straight at the player
// (height included), faces it and fires at `fireRate`; out of range its model gets "walk".
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_agent.h"

namespace wf {

class EnemyAIWithMove : public Component {
    WF_COMPONENT(EnemyAIWithMove)
  public:
    /// The model: its animation controller gets "anim2" at each shot and "walk" out of range.
    Ref<GameObject> enemy;
    float detectionRange = 10;
    /// Shots per second.
    float fireRate = 1;
    /// Muzzle: the spawn pose of each bullet.
    Ref<GameObject> gunEnd;
    TemplateRef bulletTemplate;
    /// Where the own navigation agent is sent, every frame.
    Ref<GameObject> target;
    /// Chase speed, units per second.
    float speed = 5;

    void start() override;
    void update() override;

  private:
    bool Shoot();

    Ref<GameObject> player;
    float nextFireTime = 0;
    Ref<NavAgent> agent;
};

} // namespace wf
