/*
 * The own agent and the player are looked up once at start, and each frame then works in two
 * stages. First the agent gets its destination; then the distance to the player decides between
 * the walk trigger and a direct step with a shot.
 */
#include "game/combat/enemy_ai_with_move.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/combat/component_of.h"
#include "game/common/names.h"

namespace wf {

void EnemyAIWithMove::reflect(TypeBuilder<EnemyAIWithMove>& t) {
    t.module("combat").summary(
        "a walking enemy gun: steers its agent, moves at the player in range and fires");
    reflectGun(t);
    t.setting("target", &EnemyAIWithMove::target)
        .state("agent", &EnemyAIWithMove::agent)
        .setting("speed", &EnemyAIWithMove::speed);
}

void EnemyAIWithMove::start() {
    agent.reset(gameObject().getComponent<NavAgent>());
    player.reset(world::findWithTag(names::kTagPlayer));
}

void EnemyAIWithMove::update() {
    // The agent is steered before any test, in range or not, with or without a player.
    if (!agent || !target) return;
    agent->setDestination(target->transform().position());
    if (!player) return;
    const Vec3 goal = player->transform().position();
    if (distance(transform().position(), goal) > detectionRange) {
        // A missing Animator skips only the trigger; the call ends here in both cases, so nothing
        // is fired out of range.
        if (auto* anim = componentOf<Animator>(enemy)) anim->setTrigger(names::kWalk);
        return;
    }
    const Vec3 pos = transform().position();
    // A speed of 5 over 0.02 s moves 0.1 units. The facing is set afterwards, so it is taken from
    // the new position.
    transform().setPosition(pos + unitFromTo(pos, goal) * speed * gametime::delta());
    transform().lookAt(goal);
    fireWhenDue();
}

} // namespace wf
