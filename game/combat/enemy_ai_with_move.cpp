#include "game/combat/enemy_ai_with_move.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/combat/component_of.h"
#include "game/combat/shooter.h"
#include "game/common/names.h"

namespace wf {

void EnemyAIWithMove::reflect(TypeBuilder<EnemyAIWithMove>& t) {
    t.setting("enemy", &EnemyAIWithMove::enemy)
        .setting("detectionRange", &EnemyAIWithMove::detectionRange)
        .setting("fireRate", &EnemyAIWithMove::fireRate)
        .setting("gunEnd", &EnemyAIWithMove::gunEnd)
        .setting("bulletTemplate", &EnemyAIWithMove::bulletTemplate)
        .state("player", &EnemyAIWithMove::player)
        .state("nextFireTime", &EnemyAIWithMove::nextFireTime)
        .setting("target", &EnemyAIWithMove::target)
        .state("agent", &EnemyAIWithMove::agent)
        .setting("speed", &EnemyAIWithMove::speed)
        .call("Shoot", [](EnemyAIWithMove& c) { c.Shoot(); })
        .hidden();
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
        if (auto* anim = componentOf<Animator>(enemy)) anim->setTrigger(names::kWalk);
        return;
    }
    const Vec3 pos = transform().position();
    transform().setPosition(pos + unitFromTo(pos, goal) * speed * gametime::delta());
    transform().lookAt(goal);
    if (shooter::due(nextFireTime)) {
        auto* anim = componentOf<Animator>(enemy);
        if (!anim) return;
        anim->setTrigger(names::kAnim2);
        if (!Shoot()) return;
        nextFireTime = shooter::nextFireTime(fireRate);
    }
}

bool EnemyAIWithMove::Shoot() {
    return shooter::shoot(bulletTemplate, gunEnd, shooter::kBulletSpeed);
}

} // namespace wf
