// A button carrier with five slots. Touching an object tagged "PickableObjectN" (N = 1..5)
// shows pick-up button N and makes that object slot N's; leaving it hides the button but
// keeps the object. PickUpObjectN puts slot N's object into the hand, or, while something is
// carried, drops slot N's object (whichever is in the hand) and hides button N.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <array>

namespace wf {

class ObjectPickup : public Component {
    WF_COMPONENT(ObjectPickup)
  public:
    static constexpr int kSlots = 5;
    using SlotRefs = std::array<Ref<GameObject>, kSlots>;

    // Settings, in declared order; element i is slot i + 1.
    SlotRefs PickupObj; ///< replaced by every contact with a collider of the slot's tag
    Ref<GameObject> playerRightHand;
    Ref<GameObject> dropofpoint;
    bool iHaveSomething = false; ///< one carrying flag for all five slots
    SlotRefs pickUpbtn;          ///< the button the scene binds to PickUpObjectN

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    /// PickUpObjectN.
    void pickUp(int n);

  private:
    void contact(Collider& other, bool entering);
};

} // namespace wf
