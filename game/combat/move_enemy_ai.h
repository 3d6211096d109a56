// MoveEnemyAI: an enemy gun that closes in. Beyond `shootRange` it turns gradually toward the
// player and advances along its facing; within it, it stands without turning. At any distance
// it fires at `fireRate` along its muzzle, and its model gets "anim4" on frames without a shot.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class MoveEnemyAI : public Component {
    WF_COMPONENT(MoveEnemyAI)
  public:
    /// Approach speed, units per second.
    float moveSpeed = 3;
    /// Each frame closes rotationSpeed × delta time of the remaining turn.
    float rotationSpeed = 2;
    float shootRange = 10;
    TemplateRef bulletTemplate;
    /// Muzzle: the spawn pose of each bullet.
    Ref<GameObject> firePoint;
    /// The model whose animation controller gets "anim1", "anim2" and "anim4".
    Ref<GameObject> EnemyCharacter;
    /// Shots per second.
    float fireRate = 1;

    void start() override;
    void update() override;

  private:
    bool Shoot();

    Ref<GameObject> player;
    float nextFireTime = 0;
};

} // namespace wf
