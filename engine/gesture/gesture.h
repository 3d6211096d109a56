// Touch gestures on scene objects: a tap, a double tap (two taps within 0.3 s) or a swipe
// (a press that moves 50 pixels or more before release) calls the bound operations with a
// gesture record.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class GestureBindings : public Component {
    WF_COMPONENT(GestureBindings)
  public:
    Bindings onTap;
    Bindings onDoubleTap;
    Bindings onSwipe;

    void fire(const Gesture& g);
};

} // namespace wf
