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
void registerCombatEnemies(Registry& reg) {
    registerType<Enemylife>(
        reg, "combat", "an enemy's hit volume: hides its aim target, fires anim1, switches its collider off");
    reg.addCounter("Enemylife", &Enemylife::points);
    registerType<coinpickup>(
        reg, "combat", "an enemy's hit volume that stops the enemy, removes itself and scores 100 for drag");
    registerType<coinpickup3>(reg, "combat",
                              "a spinning collectible that stays and scores 30 for HealthSystemLW");
    registerType<coinpickup5>(reg, "combat",
                              "a spinning collectible that removes itself and scores 50 for drag");
    registerType<coinpickup7>(reg, "combat",
                              "a spinning collectible that removes itself and scores 70 for drag");
    registerType<EnemyAI>(reg, "combat",
                          "a standing enemy gun: faces the player in range and fires at its rate");
    registerType<EnemyAIWithMove>(
        reg, "combat", "a walking enemy gun: steers its agent, moves at the player in range and fires");
    registerType<MoveEnemyAI>(
        reg, "combat", "an enemy gun that turns and closes in beyond its range and fires at any distance");
    registerType<TankEnemyController>(
        reg, "combat", "an enemy tank that turns, drives and fires only inside a distance band");
    registerType<PlayerAI>(reg, "combat",
                           "the player's gun: faces the first enemy in range and fires at its rate");
    registerType<EnemyMovement>(reg, "combat",
                                "a chaser that always walks straight at the player and faces it");
    registerType<AIMovement>(reg, "combat",
                             "a chaser that sends its navigation agent to a point while the player is near");
    registerType<AutoTargeting>(reg, "combat",
                                "turns smoothly toward the nearest enemy within range, every frame");
}
} // namespace wf
