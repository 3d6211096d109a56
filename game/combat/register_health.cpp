/*
 * Adds the health bar, timer and score component types to the given registry, as the first half of
 * registerCombat().
 */
#include "engine/core/reflect.h"
#include "game/combat/drag.h"
#include "game/combat/enemy_killpoint.h"
#include "game/combat/health_system.h"
#include "game/combat/health_system_lw.h"
#include "game/combat/pick_item_score.h"
#include "game/combat/player_life.h"
#include "game/combat/timer.h"

namespace wf {
void registerCombatHealth(Registry& reg) {
    registerType<HealthSystem>(reg);
    registerType<HealthSystemLW>(reg);
    registerType<HealthSystemme>(reg);
    registerType<PlayerLife>(reg);
    registerType<Timer>(reg);
    registerType<TimeControler>(reg);
    registerType<drag>(reg);
    registerType<enemyKillpoint>(reg);
    // Only the concrete keepers are listed: their base PickItemScoreBase leaves counter() pure
    // virtual and cannot be instantiated.
    registerType<PickItemScore>(reg);
    registerType<PickItemScoreL5>(reg);
}
} // namespace wf
