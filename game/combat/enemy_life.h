// Enemylife: an enemy's hit volume. Each time a collider tagged "Player" enters it, it logs
// "entered", hides the enemy's aim target, fires "anim1" on the enemy model and switches the
// enemy's collider off. It also watches a class counter of its own every frame and shows its
// win panel above 200; nothing raises that counter.
#pragma once

#include "engine/core/component.h"
#include "engine/core/context.h"
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"

namespace wf {

class Enemylife : public Component {
    WF_COMPONENT(Enemylife)
  public:
    /// The class counter, shared by every Enemylife, kept across scene loads.
    static int& points() { return classCounter<Enemylife>(); }

    /// The enemy model; its animation controller gets "anim1".
    Ref<GameObject> enemyCharacter;
    /// An object of the enemy, hidden when hit.
    Ref<GameObject> AutoTarget;
    /// The enemy's collider, switched off when hit.
    Ref<BoxCollider> enemyColider;
    /// The win panel, shown while the class counter is above 200.
    Ref<GameObject> Win;

    void update() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace wf
