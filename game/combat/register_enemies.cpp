/*
 * Adds the enemy, pickup and aiming component types to the given registry, one registerType call
 * per type; registerCombat() runs it after the health and score group.
 */
#include "engine/core/reflect.h"
#include "game/combat/ai_movement.h"
#include "game/combat/auto_targeting.h"
#include "game/combat/coinpickup.h"
#include "game/combat/collectibles.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/enemy_ai_with_move.h"
#include "game/combat/enemy_life.h"
#include "game/combat/enemy_movement.h"
#include "game/combat/move_enemy_ai.h"
#include "game/combat/player_ai.h"
#include "game/combat/tank_enemy_controller.h"

namespace wf {
// Declared by hand in register_combat.cpp, not in a header, so a new name or parameter list must
// be repeated there or the link fails.
void registerCombatEnemies(Registry& reg) {
    registerType<Enemylife>(reg);
    registerType<coinpickup>(reg);
    registerType<coinpickup3>(reg);
    registerType<coinpickup5>(reg);
    registerType<coinpickup7>(reg);
    registerType<EnemyAI>(reg);
    registerType<EnemyAIWithMove>(reg);
    registerType<MoveEnemyAI>(reg);
    registerType<TankEnemyController>(reg);
    registerType<PlayerAI>(reg);
    registerType<EnemyMovement>(reg);
    registerType<AIMovement>(reg);
    registerType<AutoTargeting>(reg);
}
} // namespace wf
