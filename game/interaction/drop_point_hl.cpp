/*
 * Turns the marker a little each frame and converts trigger contacts into cues. Entry and exit
 * share playerContact, which takes the direction as a flag.
 */
#include "game/interaction/drop_point_hl.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/common/names.h"
#include "game/interaction/carrying.h"

namespace wf {

void DropPointHL::reflect(TypeBuilder<DropPointHL>& t) {
    t.module("engine")
        .summary("a spinning drop-point marker with cues while the player is inside")
        .setting("SpeedForChange", &DropPointHL::SpeedForChange)
        .setting("Highlightobj", &DropPointHL::Highlightobj)
        .setting("info", &DropPointHL::info)
        .setting("Arrowhead", &DropPointHL::Arrowhead);
}

void DropPointHL::update() {
    // Rate times frame time is this frame's turn, so the speed does not depend on the frame rate:
    // 90 at 0.02 s turns 1.8 degrees.
    transform().rotateBy(step_(Vec3(0, gametime::delta() * static_cast<float>(SpeedForChange), 0)));
}

void DropPointHL::onTriggerEnter(Collider& other) {
    playerContact(other, true);
}

void DropPointHL::onTriggerExit(Collider& other) {
    playerContact(other, false);
}

void DropPointHL::playerContact(Collider& other, bool inside) {
    if (other.gameObject().tag != names::kTagPlayer) return;
    // The cues run in this order and stop at the first missing object: without `info`, neither the
    // arrowhead nor the animation reacts.
    if (!carrying::setShown(info.get(), inside)) return;
    if (!carrying::setShown(Arrowhead.get(), inside)) return;
    carrying::fireTrigger(Highlightobj.get(), inside ? names::kAnim1 : names::kAnim2);
}

} // namespace wf
