// AutoTargeting: the player's automatic aim. Every frame it picks the nearest active object
// tagged "Enemy" within `targetingRange` (full 3D distance; on a tie the first in the engine's
// order wins) and turns smoothly toward it about the vertical only, closing delta time × 5 of
// the remaining turn. With no enemy in range its rotation is left alone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class AutoTargeting : public Component {
    WF_COMPONENT(AutoTargeting)
  public:
    float targetingRange = 10;

    void update() override;

  private:
    void FindClosestEnemy();
    void FocusOnTarget();

    /// The enemy chosen this frame, or none; nothing carries over between frames.
    Ref<GameObject> target;
};

} // namespace wf
