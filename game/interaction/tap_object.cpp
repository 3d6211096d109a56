/*
 * A tap has to find a carrier, then pass the `reach` test when `reach` is positive, then get a
 * true result from pickUp before a line can be logged. Registration expands a number pack, so
 * PickItem::kSlots alone decides how many receiver types are registered.
 */
#include "game/interaction/tap_object.h"

#include "engine/core/log.h"

#include <utility>

namespace wf {

void TapObjectBase::OnTap() {
    PickItem* carrier = objectPick.get();
    if (!carrier) return;
    if (reach > 0) {
        if (distance(carrier->transform().position(), transform().position()) > reach) {
            if (GameObject* hint = farHint.get()) {
                hint->setActive(true);
                invoke("hideFarHint", 2);
            }
            return;
        }
    }
    // A call abandoned on a missing scene reference takes the log line with it.
    if (!carrier->pickUp(slot_)) return;
    if (slot_ >= 2) logLine("Tapped: " + gameObject().name);
}

void TapObjectBase::hideFarHint() {
    if (GameObject* hint = farHint.get()) hint->setActive(false);
}

namespace {
// The pack counts from 0 and slots from 1: I = 0 registers TapObject1.
template <int... I> void registerSlots(Registry& reg, std::integer_sequence<int, I...>) {
    (registerType<TapObjectN<I + 1>>(reg), ...);
}
} // namespace

void registerTapObjects(Registry& reg) {
    registerSlots(reg, std::make_integer_sequence<int, PickItem::kSlots>{});
}

} // namespace wf
