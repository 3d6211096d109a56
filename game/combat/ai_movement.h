// AIMovement: a chaser driven by its own navigation agent. While the player (looked up once
// at start by tag) is within `detectionRange`, every frame it sends the agent to `target` and
// fires "anim2" on its model. Out of range it does nothing: the agent keeps walking to the
// last destination it was given.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_agent.h"

namespace wf {

class AIMovement : public Component {
    WF_COMPONENT(AIMovement)
  public:
    /// Where the navigation agent is sent.
    Ref<GameObject> target;
    float detectionRange = 10;
    /// The model whose animation controller gets "anim2" while it chases.
    Ref<GameObject> EnemyCharacter;

    void start() override;
    void update() override;

  private:
    Ref<NavAgent> agent;
    Ref<GameObject> player;
};

} // namespace wf
