// EnemyAI: a standing enemy gun. While the player is within `detectionRange` it faces the
// player, switches its model's navigation agent on and fires at `fireRate`; out of range it
// does nothing. The player is looked up once at start by tag.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class EnemyAI : public Component {
    WF_COMPONENT(EnemyAI)
  public:
    /// The model: its animation controller gets "anim2" at each shot, its navigation agent is
    /// switched on while the player is in range.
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

    Ref<GameObject> player;
    float nextFireTime = 0;
};

} // namespace wf
