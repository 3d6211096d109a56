/*
 * Each frame passes through aimInRange() first, then the agent is switched on, and the shot comes
 * last.
 */
#include "game/combat/enemy_ai.h"

#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "game/combat/component_of.h"
#include "game/common/names.h"

namespace wf {

void EnemyAI::reflect(TypeBuilder<EnemyAI>& t) {
    t.module("combat").summary("a standing enemy gun: faces the player in range and fires at its rate");
    reflectGun(t);
}

void EnemyAI::start() {
    player.reset(world::findWithTag(names::kTagPlayer));
}

void EnemyAI::update() {
    if (!aimInRange()) return;
    auto* agent = componentOf<NavAgent>(enemy);
    // A model without a navigation agent does not fire either, because this return comes before
    // fireWhenDue().
    if (!agent) return;
    agent->setEnabled(true);
    fireWhenDue();
}

} // namespace wf
