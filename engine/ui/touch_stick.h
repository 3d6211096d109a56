// An on-screen stick for touch screens: a press anywhere in its round base (its knob
// included) takes it, and while the pointer holds it the offset of the pointer from the
// stick's centre, divided by `radius` (in the stick's own layout scale), drives the two
// movement axes (clamped to -1..1) and the knob follows the thumb; releasing it centres
// them again. Keyboard axes still work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class TouchStick : public Component {
    WF_COMPONENT(TouchStick)
  public:
    float radius = 80;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// An optional knob object that follows the pointer inside the stick.
    Ref<GameObject> knob;

    bool isHeld() const { return held_; }

    void onPointerDown() override { follow(); }
    void onPointerDrag() override { follow(); }
    void onPointerUp() override;
    void onDisable() override;

  private:
    void follow();
    bool held_ = false;
};

} // namespace wf
