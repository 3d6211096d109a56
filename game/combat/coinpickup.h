// coinpickup: an enemy's hit volume that also stops the enemy. Each time a
// collider tagged "Player" enters it, before its removal takes effect, it hides
// the indicator and the aim target, fires "anim1" on the enemy model, schedules
// its own removal `destroyTime` seconds later, switches off the enemy's
// shooter, chaser, navigation agent and collider, and adds 100 to drag's class
// counter. It writes no log line.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"

namespace wf {

class coinpickup : public Component {
    WF_COMPONENT(coinpickup)
  public:
    /// The enemy model: it gets "anim1"; its AIMovement and navigation agent are
    /// switched off.
    Ref<GameObject> enemyCharacter;
    /// The object whose EnemyAI is switched off.
    Ref<GameObject> enemy;
    /// An object of the enemy, hidden when hit.
    Ref<GameObject> AutoTarget;
    /// Hidden when hit.
    Ref<GameObject> indicator;
    /// The enemy's collider, switched off when hit.
    Ref<BoxCollider> enemyColider;
    /// Game seconds from a hit to the removal of this component's own object.
    float destroyTime = 5;

    void onTriggerEnter(Collider& other) override;
};

} // namespace wf
