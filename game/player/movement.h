// Tank-style steering: the vertical axis drives along the character's own facing, the
// horizontal axis turns it about its up axis. Input is read every frame and applied at
// every physics step, so the distance per second follows the ratio of physics steps to
// frames.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class Movement : public Component {
    WF_COMPONENT(Movement)
  public:
    float speed = 10;       ///< scene units per second
    float rotateSpeed = 10; ///< degrees per second

    /// Reads the axes into the step values.
    void update() override;
    /// Applies the latest frame's step values (they are kept, not cleared).
    void fixedUpdate() override;

  private:
    Vec3 movement{0};   // own-axes translation per physics step; only z is written
    float rotation = 0; // yaw degrees per physics step
};

} // namespace wf
