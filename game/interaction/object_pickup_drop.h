// The carry-all components: one button takes every active object tagged "PickableObject"
// into the hand at once, and pressed again drops them all at the drop point.
//
// Touching any "PickableObject" object shows the button; leaving it does not hide it.
// ObjectPickupDrop and RatkillerPickupDrop are two separate types with the same fields and
// behaviour (a level names whichever it uses); neither answers to the other's name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <vector>

namespace wf {

class CarryAll : public Component {
  public:
    // Settings, in declared order.
    Ref<GameObject> playerRightHand;
    Ref<GameObject> dropofpoint;
    bool iHaveSomething = false; ///< the carrying flag
    Ref<GameObject> pickUpbtn;   ///< the pick-up/drop button the scene binds to PickUpObject

    void onTriggerEnter(Collider& other) override;
    /// Picks up every active tagged object, or drops what the last pick-up took.
    void PickUpObject();

  protected:
    template <class T> static void reflectInto(TypeBuilder<T>& t) {
        t.setting("playerRightHand", &CarryAll::playerRightHand)
            .setting("dropofpoint", &CarryAll::dropofpoint)
            .setting("iHaveSomething", &CarryAll::iHaveSomething)
            .setting("pickUpbtn", &CarryAll::pickUpbtn)
            .state("pickedObjects", &CarryAll::pickedObjects)
            .op("PickUpObject", &CarryAll::PickUpObject);
    }

  private:
    /// Drops every listed object in list order, then empties the list.
    bool dropAll();

    /// The objects taken by the last pick-up, in the order they were found.
    std::vector<Ref<GameObject>> pickedObjects;
};

class ObjectPickupDrop final : public CarryAll {
    WF_COMPONENT(ObjectPickupDrop)
};

class RatkillerPickupDrop final : public CarryAll {
    WF_COMPONENT(RatkillerPickupDrop)
};

} // namespace wf
