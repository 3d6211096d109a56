/*
 * Ends a run in two stages once another component shows the panel. Until then onTriggerEnter()
 * keeps the latest harmful tag; the first update() that sees the panel stamps shownAt_ and writes
 * the cause, and a later one pauses after the delay.
 */
#include "game/flow/run_end.h"

#include "engine/core/context.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/common/names.h"

namespace wf {

void RunEnd::reflect(TypeBuilder<RunEnd>& t) {
    t.module("flow")
        .summary("names what ended a run on its game-over panel and stops play")
        .setting("panel", &RunEnd::panel)
        .setting("causeText", &RunEnd::causeText)
        .setting("fellText", &RunEnd::fellText)
        .setting("shotText", &RunEnd::shotText)
        .setting("hurtText", &RunEnd::hurtText)
        .setting("otherText", &RunEnd::otherText)
        .setting("delay", &RunEnd::delay)
        .nonNegative()
        .state("cause", &RunEnd::cause)
        .state("ended", &RunEnd::ended);
}

void RunEnd::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag;
    // A shownAt_ of 0 or more means the panel has appeared, so contacts during the delay no longer
    // change the cause.
    if (ended || shownAt_ >= 0) return;
    if (tag == names::kTagDeadZone || tag == names::kTagBullet || tag == names::kTagDamage) cause = tag;
}

std::string RunEnd::causeLine() const {
    if (cause == names::kTagDeadZone) return fellText;
    if (cause == names::kTagBullet) return shotText;
    if (cause == names::kTagDamage) return hurtText;
    return otherText;
}

void RunEnd::update() {
    if (ended || !panel || !panel->activeInHierarchy()) return;
    if (shownAt_ < 0) {
        shownAt_ = gametime::now();
        std::string line = causeLine();
        if (causeText && !line.empty()) causeText->text = line;
    }
    // The small margin keeps a rounding error from costing an extra frame when the delay has just
    // elapsed. With a delay of 0 the pause comes in the same update that first sees the panel.
    if (gametime::now() - shownAt_ + 1e-6 < delay) return;
    ended = true;
    Context::current().pause(panel.get());
}

} // namespace wf
