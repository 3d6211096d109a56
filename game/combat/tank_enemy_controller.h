// TankEnemyController: an enemy tank that acts only inside a distance band,
// outOfRangeDistance < distance <= firingRange: there it turns gradually toward the player
// about the vertical only, drives forward along its new facing and fires slower shells at
// `fireRate`. With both defaults the band is empty and the tank stays idle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class TankEnemyController : public Component {
    WF_COMPONENT(TankEnemyController)
  public:
    /// The target, set in the scene (no lookup).
    Ref<GameObject> player;
    /// Drive speed, units per second.
    float moveSpeed = 5;
    /// Upper end of the band, inclusive.
    float firingRange = 10;
    /// Lower end of the band, exclusive.
    float outOfRangeDistance = 15;
    TemplateRef bulletTemplate;
    /// Muzzle: the spawn pose of each shell.
    Ref<GameObject> firePoint;
    /// Shots per second.
    float fireRate = 1;

    void update() override;

  private:
    bool Shoot();

    float nextFireTime = 0;
};

} // namespace wf
