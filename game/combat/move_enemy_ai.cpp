/*
 * Each frame has two parts, an approach and a shot. Beyond shootRange the object turns part of the
 * way toward the player and steps along its own forward axis, so its path curves until it faces
 * the player. The shared shooter helper then works from nextFireTime and fireRate, whether or not
 * the object moved.
 */
#include "game/combat/move_enemy_ai.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/combat/component_of.h"
#include "game/combat/shooter.h"
#include "game/common/names.h"

namespace wf {

void MoveEnemyAI::reflect(TypeBuilder<MoveEnemyAI>& t) {
    t.module("combat")
        .summary("an enemy gun that turns and closes in beyond its range and fires at any distance")
        .setting("moveSpeed", &MoveEnemyAI::moveSpeed)
        .setting("rotationSpeed", &MoveEnemyAI::rotationSpeed)
        .setting("shootRange", &MoveEnemyAI::shootRange)
        .setting("bulletTemplate", &MoveEnemyAI::bulletTemplate)
        .setting("firePoint", &MoveEnemyAI::firePoint)
        .setting("EnemyCharacter", &MoveEnemyAI::EnemyCharacter)
        .setting("fireRate", &MoveEnemyAI::fireRate)
        .state("player", &MoveEnemyAI::player)
        .state("nextFireTime", &MoveEnemyAI::nextFireTime)
        .call("Shoot", [](MoveEnemyAI& c) { c.Shoot(); })
        .hidden();
}

void MoveEnemyAI::start() {
    player.reset(world::findWithTag(names::kTagPlayer));
}

void MoveEnemyAI::update() {
    // No target test of its own: without a player the distance cannot be taken and the
    // frame's work is abandoned there.
    if (!player) return;
    const float dt = gametime::delta();
    Transform& self = transform();
    const Vec3 goal = player->transform().position();
    auto* anim = componentOf<Animator>(EnemyCharacter);
    if (distance(self.position(), goal) > shootRange) {
        const Quat wanted = lookRotation(goal - self.position());
        // The blend fraction is rotationSpeed times dt: 5 over 0.02 s covers a tenth of the
        // remaining angle, so the turn slows as it closes.
        self.setRotation(slerpClamped(self.rotation(), wanted, rotationSpeed * dt));
        // The forward axis is read after the rotation, so the step follows the new facing.
        self.setPosition(self.position() + self.forward() * moveSpeed * dt);
        // Beyond the range a missing Animator ends the frame here, after the move but before the
        // shot.
        if (!anim) return;
        anim->setTrigger(names::kAnim1);
    }
    // The cue runs first, and the && skips Shoot() when it reports false.
    const bool wasDue =
        shooter::fireWhenDue(nextFireTime, fireRate, [&] { return shooter::cue(anim) && Shoot(); });
    // Beyond the range this trigger can follow anim1 within the same frame.
    if (!wasDue && anim) anim->setTrigger(names::kAnim4);
}

bool MoveEnemyAI::Shoot() {
    return shooter::shoot(bulletTemplate, firePoint, shooter::kBulletSpeed);
}

} // namespace wf
