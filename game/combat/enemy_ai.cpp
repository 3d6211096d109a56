#include "game/combat/enemy_ai.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "game/combat/component_of.h"
#include "game/combat/shooter.h"
#include "game/common/names.h"

namespace wf {

void EnemyAI::reflect(TypeBuilder<EnemyAI>& t) {
    t.setting("enemy", &EnemyAI::enemy)
        .setting("detectionRange", &EnemyAI::detectionRange)
        .setting("fireRate", &EnemyAI::fireRate)
        .setting("gunEnd", &EnemyAI::gunEnd)
        .setting("bulletTemplate", &EnemyAI::bulletTemplate)
        .state("player", &EnemyAI::player)
        .state("nextFireTime", &EnemyAI::nextFireTime)
        .call("Shoot", [](EnemyAI& c) { c.Shoot(); })
        .hidden();
}

void EnemyAI::start() {
    player.reset(world::findWithTag(names::kTagPlayer));
}

void EnemyAI::update() {
    if (!player) return;
    const Vec3 target = player->transform().position();
    if (distance(transform().position(), target) > detectionRange) return;
    transform().lookAt(target);
    auto* agent = componentOf<NavAgent>(enemy);
    if (!agent) return;
    agent->setEnabled(true);
    if (shooter::due(nextFireTime)) {
        auto* anim = componentOf<Animator>(enemy);
        if (!anim) return;
        anim->setTrigger(names::kAnim2);
        if (!Shoot()) return;
        nextFireTime = shooter::nextFireTime(fireRate);
    }
}

bool EnemyAI::Shoot() {
    return shooter::shoot(bulletTemplate, gunEnd, shooter::kBulletSpeed);
}

} // namespace wf
