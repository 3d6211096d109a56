// Navigation agents: while enabled and given a destination, walk their object straight
// toward it at `speed` units per second every frame, stopping within stoppingDistance.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class NavAgent : public Component {
    WF_COMPONENT(NavAgent)
  public:
    float speed = 3.5f;
    float stoppingDistance = 0;
    Vec3 destination{0};
    bool hasDestination = false;

    void setDestination(const Vec3& p);
    void awake() override;
    void update() override;
};

} // namespace wf
