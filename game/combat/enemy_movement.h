// EnemyMovement: a chaser with no range. Every frame it moves its transform straight at the
// scene-set `player` (height included, so it climbs through the air toward a ledge) and
// faces it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class EnemyMovement : public Component {
    WF_COMPONENT(EnemyMovement)
  public:
    /// The chased object, set in the scene.
    Ref<GameObject> player;
    /// Chase speed, units per second.
    float speed = 5;

    void update() override;
};

} // namespace wf
