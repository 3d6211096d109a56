// Strafe-style steering: the horizontal axis slides the character sideways and the
// vertical axis forward and back, in its own axes, every frame; it never turns.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class PlayerController2 : public Component {
    WF_COMPONENT(PlayerController2)
  public:
    /// Scene units per second on both axes; start fixes it at 5 whatever the scene says.
    float moveSpeed = 0;

    void start() override;
    void update() override;
};

} // namespace wf
