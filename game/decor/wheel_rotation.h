// Spins a wheel about its own Z (forward) axis at a fixed 50 degrees per second.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class WheelRotation : public Component {
    WF_COMPONENT(WheelRotation)
  public:
    void update() override;

  private:
    EulerStep step_;  // this frame's turn, kept while the rate and the frame time stay
    float speed = 50; // degrees per second; fixed, not a scene setting
};

} // namespace wf
