/*
 * Steers a navigation agent and its model's animation by how near the player is. The agent and the
 * player are looked up in start() and not again in update(), which returns early while either is
 * unset.
 */
#include "game/combat/ai_movement.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "game/combat/component_of.h"
#include "game/common/names.h"

namespace wf {

void AIMovement::reflect(TypeBuilder<AIMovement>& t) {
    t.module("combat")
        .summary("a chaser that sends its navigation agent to a point while the player is near")
        .setting("target", &AIMovement::target)
        .state("agent", &AIMovement::agent)
        .setting("detectionRange", &AIMovement::detectionRange)
        .state("player", &AIMovement::player)
        .setting("EnemyCharacter", &AIMovement::EnemyCharacter);
}

void AIMovement::start() {
    agent.reset(gameObject().getComponent<NavAgent>());
    player.reset(world::findWithTag(names::kTagPlayer));
}

void AIMovement::update() {
    if (!player) return;
    // The range is measured to the player, though the agent is sent to `target`, which may be
    // another object. A distance equal to the range still counts as near.
    if (distance(transform().position(), player->transform().position()) > detectionRange) return;
    if (!agent || !target) return;
    agent->setDestination(target->transform().position());
    // Comes after the destination, so a model without an animator does not stop the chase.
    if (auto* anim = componentOf<Animator>(EnemyCharacter)) anim->setTrigger(names::kAnim2);
}

} // namespace wf
