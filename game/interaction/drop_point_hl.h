// A drop-point marker: spins about its own Y axis, and while the player ("Player" tag) is
// in its trigger volume shows `info` and `Arrowhead` and animates `Highlightobj` ("anim1"
// on entry, "anim2" on exit).
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class DropPointHL : public Component {
    WF_COMPONENT(DropPointHL)
  public:
    int SpeedForChange = 0;       ///< degrees per second about the local Y axis
    Ref<GameObject> Highlightobj; ///< carries an animation controller with "anim1" and "anim2"
    Ref<GameObject> info;
    Ref<GameObject> Arrowhead;

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    EulerStep step_; // this frame's turn, kept while the rate and the frame time stay
    void playerContact(Collider& other, bool inside);
};

} // namespace wf
