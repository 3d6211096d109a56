// A standalone animation-trigger cycle for a UI button: each press fires the next named
// trigger on the controller, wrapping with no gap.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>
#include <vector>

namespace wf {

class AnimationSwitcher : public Component {
    WF_COMPONENT(AnimationSwitcher)
  public:
    /// The controller that receives the triggers.
    Ref<Animator> animator;
    /// Trigger names, in order.
    std::vector<std::string> animationNames;

    /// Fires the next trigger; with no names, warns "No animation names provided.".
    void SwitchAnimation();

  private:
    int currentAnimationIndex = 0; // the next trigger to fire
};

} // namespace wf
