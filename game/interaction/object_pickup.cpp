/*
 * Links trigger contacts to carry slots and buttons to those slots. A contact fills the slot whose
 * tag matches and shows or hides its button; pickUp() then works on whatever the slot holds. One
 * flag, shared by the slots, decides whether a press picks up or drops.
 */
#include "game/interaction/object_pickup.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/common/names.h"
#include "game/interaction/carrying.h"

namespace wf {

void ObjectPickup::reflect(TypeBuilder<ObjectPickup>& t) {
    t.module("engine").summary("five carry slots shown by contact and worked by pick-up buttons");
    // Scene names count from 1 and the array from 0: "PickupObj1" is element 0.
    for (int n = 1; n <= kSlots; ++n)
        t.setting("PickupObj" + std::to_string(n), &ObjectPickup::PickupObj, n - 1);
    t.setting("playerRightHand", &ObjectPickup::playerRightHand)
        .setting("dropofpoint", &ObjectPickup::dropofpoint)
        .setting("iHaveSomething", &ObjectPickup::iHaveSomething);
    for (int n = 1; n <= kSlots; ++n)
        t.setting("pickUpbtn" + std::to_string(n), &ObjectPickup::pickUpbtn, n - 1);
    // The number is captured by value, since the loop variable is gone by the time the call runs.
    for (int n = 1; n <= kSlots; ++n)
        t.call("PickUpObject" + std::to_string(n), [n](ObjectPickup& c) { c.pickUp(n); });
}

void ObjectPickup::start() {
    // The first unset button ends the loop, and the buttons after it keep the visibility the scene
    // gave them.
    for (auto& button : pickUpbtn)
        if (!carrying::setShown(button.get(), false)) return;
}

void ObjectPickup::onTriggerEnter(Collider& other) {
    contact(other, true);
}

void ObjectPickup::onTriggerExit(Collider& other) {
    contact(other, false);
}

void ObjectPickup::contact(Collider& other, bool entering) {
    const std::string& tag = other.gameObject().tag;
    for (int n = 1; n <= kSlots; ++n) {
        if (tag != names::pickableObjectTag(n)) continue;
        if (!carrying::setShown(pickUpbtn[n - 1].get(), entering)) return;
        // Also on exit: the slot keeps the object after the contact ends.
        PickupObj[n - 1].reset(&other.gameObject());
    }
}

void ObjectPickup::pickUp(int n) {
    const int i = n - 1;
    // The flag is lowered only after both the drop and the hiding have succeeded. An empty slot
    // stops at dropAt, so the flag stays raised.
    if (iHaveSomething) {
        if (!carrying::dropAt(PickupObj[i].get(), dropofpoint.get())) return;
        if (!carrying::setShown(pickUpbtn[i].get(), false)) return;
        iHaveSomething = false;
        return;
    }
    if (!PickupObj[i]) {
        logLine("Iconnot pick up Anything");
        return;
    }
    // The button stays visible and now serves as the drop button.
    if (!carrying::placeInHand(PickupObj[i].get(), playerRightHand.get())) return;
    iHaveSomething = true;
}

} // namespace wf
