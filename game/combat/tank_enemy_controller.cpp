/*
 * Steers an enemy tank each frame: update() measures the distance to the player, leaves if it is
 * outside the band, then turns, drives and polls the shared fire-rate clock in that order.
 */
#include "game/combat/tank_enemy_controller.h"

#include "engine/core/time.h"
#include "game/combat/shooter.h"

namespace wf {

namespace {
// Share of the remaining turn closed per second of game time.
constexpr float kTurnRate = 5;
} // namespace

void TankEnemyController::reflect(TypeBuilder<TankEnemyController>& t) {
    t.module("combat")
        .summary("an enemy tank that turns, drives and fires only inside a distance band")
        .setting("player", &TankEnemyController::player)
        .setting("moveSpeed", &TankEnemyController::moveSpeed)
        .setting("firingRange", &TankEnemyController::firingRange)
        .setting("outOfRangeDistance", &TankEnemyController::outOfRangeDistance)
        .setting("bulletTemplate", &TankEnemyController::bulletTemplate)
        .setting("firePoint", &TankEnemyController::firePoint)
        .setting("fireRate", &TankEnemyController::fireRate)
        .state("nextFireTime", &TankEnemyController::nextFireTime)
        .call("Shoot", [](TankEnemyController& c) { c.Shoot(); })
        .hidden();
}

void TankEnemyController::update() {
    if (!player) return;
    Transform& self = transform();
    const Vec3 goal = player->transform().position();
    const float dist = distance(self.position(), goal);
    // With limits 5 and 20, a distance of 5 stays idle and 20 still acts.
    if (!(dist > outOfRangeDistance && dist <= firingRange)) return;
    const float dt = gametime::delta();
    const Vec3 d = unitFromTo(self.position(), goal);
    // Dropping the height difference keeps the turn level when the player stands higher or lower.
    const Quat wanted = lookRotation(Vec3(d.x, 0, d.z));
    // At a delta of 0.02 s the factor is 0.1, a tenth of the remaining turn.
    self.setRotation(slerpClamped(self.rotation(), wanted, dt * kTurnRate));
    // The step is along the tank's own forward axis, so it has to follow setRotation() to use the
    // new facing.
    self.translate(Vec3(0, 0, moveSpeed * dt));
    // A shot that fails leaves nextFireTime as it was, so the next frame inside the band tries
    // again.
    shooter::fireWhenDue(nextFireTime, fireRate, [this] { return Shoot(); });
}

bool TankEnemyController::Shoot() {
    return shooter::shoot(bulletTemplate, firePoint, shooter::kTankBulletSpeed);
}

} // namespace wf
