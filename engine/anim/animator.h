// Animation controllers: named triggers, traced as `anim: OBJECT TRIGGER`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class Animator : public Component {
    WF_COMPONENT(Animator)
  public:
    void setTrigger(const std::string& name);
    /// The last trigger fired (the window may pose the model by it).
    std::string lastTrigger;
    int triggerCount = 0;
};

} // namespace wf
