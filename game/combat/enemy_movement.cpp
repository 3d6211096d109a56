/*
 * Each frame the player's position is read anew and the transform steps toward it by speed times
 * the frame's delta; an unset or destroyed player leaves it standing.
 */
#include "game/combat/enemy_movement.h"

#include "engine/core/time.h"

namespace wf {

void EnemyMovement::reflect(TypeBuilder<EnemyMovement>& t) {
    t.module("combat")
        .summary("a chaser that always walks straight at the player and faces it")
        .setting("player", &EnemyMovement::player)
        .setting("speed", &EnemyMovement::speed);
}

void EnemyMovement::update() {
    if (!player) return;
    Transform& self = transform();
    const Vec3 goal = player->transform().position();
    const Vec3 pos = self.position();
    self.setPosition(pos + unitFromTo(pos, goal) * speed * gametime::delta());
    self.lookAt(goal);
}

} // namespace wf
