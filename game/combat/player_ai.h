// PlayerAI: the player's own gun. At start it takes the first active object tagged "Enemy"
// as its target (held in `player`); while that target is within `detectionRange` it faces it
// and fires at `fireRate`. It touches no navigation agent.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class PlayerAI : public Component {
    WF_COMPONENT(PlayerAI)
  public:
    /// The model whose animation controller gets "anim2" at each shot.
    Ref<GameObject> enemy;
    float detectionRange = 10;
    /// Shots per second.
    float fireRate = 1;
    /// Muzzle: the spawn pose of each bullet.
    Ref<GameObject> gunEnd;
    TemplateRef bulletTemplate;

    void start() override;
    void update() override;

  private:
    bool Shoot();

    /// The enemy aimed at, despite the name.
    Ref<GameObject> player;
    float nextFireTime = 0;
};

} // namespace wf
