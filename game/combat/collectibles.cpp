/*
 * The base class runs the spin and the player test, and each subclass supplies only its scoring
 * step through the virtual collect(). A trigger entry passes from onTriggerEnter() to the log line
 * and then to collect(). The points go to a counter owned by another class, so the collectibles
 * hold no score themselves.
 */
#include "game/combat/collectibles.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/combat/drag.h"
#include "game/combat/health_system_lw.h"
#include "game/common/names.h"

namespace wf {

void SpinningCollectible::update() {
    // Scaling by the frame's delta keeps the turn independent of the frame rate: a SpeedForChange
    // of 90 over 0.02 s turns 1.8 degrees.
    transform().rotateAround(kUp, gametime::delta() * static_cast<float>(SpeedForChange), true);
}

void SpinningCollectible::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != names::kTagPlayer) return;
    logLine("entered");
    collect();
}

void coinpickup3::reflect(TypeBuilder<coinpickup3>& t) {
    t.module("combat")
        .summary("a spinning collectible that stays and scores 30 for HealthSystemLW")
        .setting("SpeedForChange", &coinpickup3::SpeedForChange);
}
void coinpickup3::collect() {
    HealthSystemLW::points() += 30;
}

void coinpickup5::reflect(TypeBuilder<coinpickup5>& t) {
    t.module("combat")
        .summary("a spinning collectible that removes itself and scores 50 for drag")
        .setting("SpeedForChange", &coinpickup5::SpeedForChange);
}
// The removal is requested before the counter rises; it takes effect at the end
// of the frame.
void coinpickup5::collect() {
    world::destroy(&gameObject());
    drag::points() += 50;
}

void coinpickup7::reflect(TypeBuilder<coinpickup7>& t) {
    t.module("combat")
        .summary("a spinning collectible that removes itself and scores 70 for drag")
        .setting("SpeedForChange", &coinpickup7::SpeedForChange);
}
void coinpickup7::collect() {
    world::destroy(&gameObject());
    drag::points() += 70;
}

} // namespace wf
