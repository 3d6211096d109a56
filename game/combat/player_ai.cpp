/*
 * Aims and fires the player's gun: start() looks its target up once, and update() fires only after
 * aimInRange() has faced that target.
 */
#include "game/combat/player_ai.h"

#include "engine/core/world.h"
#include "game/common/names.h"

namespace wf {

void PlayerAI::reflect(TypeBuilder<PlayerAI>& t) {
    t.module("combat").summary("the player's gun: faces the first enemy in range and fires at its rate");
    reflectGun(t);
}

void PlayerAI::start() {
    player.reset(world::findWithTag(names::kTagEnemy));
}

void PlayerAI::update() {
    if (aimInRange()) fireWhenDue();
}

} // namespace wf
