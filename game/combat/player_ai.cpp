#include "game/combat/player_ai.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "game/combat/component_of.h"
#include "game/combat/shooter.h"
#include "game/common/names.h"

namespace wf {

void PlayerAI::reflect(TypeBuilder<PlayerAI>& t) {
    t.setting("enemy", &PlayerAI::enemy)
        .setting("detectionRange", &PlayerAI::detectionRange)
        .setting("fireRate", &PlayerAI::fireRate)
        .setting("gunEnd", &PlayerAI::gunEnd)
        .setting("bulletTemplate", &PlayerAI::bulletTemplate)
        .state("player", &PlayerAI::player)
        .state("nextFireTime", &PlayerAI::nextFireTime)
        .call("Shoot", [](PlayerAI& c) { c.Shoot(); })
        .hidden();
}

void PlayerAI::start() {
    player.reset(world::findWithTag(names::kTagEnemy));
}

void PlayerAI::update() {
    if (!player) return;
    const Vec3 target = player->transform().position();
    if (distance(transform().position(), target) > detectionRange) return;
    transform().lookAt(target);
    if (shooter::due(nextFireTime)) {
        auto* anim = componentOf<Animator>(enemy);
        if (!anim) return;
        anim->setTrigger(names::kAnim2);
        if (!Shoot()) return;
        nextFireTime = shooter::nextFireTime(fireRate);
    }
}

bool PlayerAI::Shoot() {
    return shooter::shoot(bulletTemplate, gunEnd, shooter::kBulletSpeed);
}

} // namespace wf
