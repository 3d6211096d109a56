// Two UI-button entry points firing "anim2" and "anim1" on the object's own animation
// controller.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class AnimationTest : public Component {
    WF_COMPONENT(AnimationTest)
  public:
    /// Fires "anim2".
    void click();
    /// Fires "anim1".
    void click2();
};

} // namespace wf
