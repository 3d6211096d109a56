/*
 * Carries a whole group under one button and one flag. A contact shows the button, a press gathers
 * the tagged objects into pickedObjects and the hand, and the next press empties that list at the
 * drop point. The two concrete types add only their registration.
 */
#include "game/interaction/object_pickup_drop.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/common/names.h"
#include "game/interaction/carrying.h"

namespace wf {

void ObjectPickupDrop::reflect(TypeBuilder<ObjectPickupDrop>& t) {
    t.module("engine").summary("one button carries every active \"PickableObject\" object at once");
    reflectInto(t);
}

void RatkillerPickupDrop::reflect(TypeBuilder<RatkillerPickupDrop>& t) {
    t.module("engine").summary("one button carries every active \"PickableObject\" object at once");
    reflectInto(t);
}

void CarryAll::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag == names::kTagPickableObject) carrying::setShown(pickUpbtn.get(), true);
}

bool CarryAll::dropAll() {
    // A failure part-way keeps the whole list, so the next attempt starts again from the first
    // object.
    for (auto& object : pickedObjects)
        if (!carrying::dropAt(object.get(), dropofpoint.get())) return false;
    pickedObjects.clear();
    return true;
}

void CarryAll::PickUpObject() {
    if (iHaveSomething) {
        if (!dropAll()) return;
        if (!carrying::setShown(pickUpbtn.get(), false)) return;
        iHaveSomething = false;
        return;
    }
    // The list can hold objects while the flag is down, after a pick-up that stopped part-way.
    // They are put down first, so none is listed twice.
    if (!pickedObjects.empty() && !dropAll()) return;
    GameObject* button = pickUpbtn.get();
    if (!button) return;
    if (!button->activeSelf()) {
        logLine("I cannot pick up anything.");
        return;
    }
    // Found wherever they lie, near the player or not; inactive ones are not found.
    for (GameObject* object : world::findAllWithTag(names::kTagPickableObject)) {
        // Listed before it is placed, so an object whose placement fails is still covered by the
        // next drop.
        pickedObjects.emplace_back(object);
        if (!carrying::placeInHand(object, playerRightHand.get())) return;
    }
    iHaveSomething = true;
}

} // namespace wf
