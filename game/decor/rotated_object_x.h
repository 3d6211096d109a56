// Spins its object about its own Y axis at a rate set in the scene (the name's letter is not the axis).
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class RotatedObjectX : public Component {
    WF_COMPONENT(RotatedObjectX)
  public:
    /// Degrees per second; 0 keeps the prop still, a negative rate turns the other way.
    int SpeedForChange = 0;

    void update() override;

  private:
    EulerStep step_; // this frame's turn, kept while the rate and the frame time stay
};

} // namespace wf
