#include "game/combat/register_combat.h"
#include "engine/core/reflect.h"

namespace wf {
void registerCombatHealth(Registry& reg);  // health bars, score (register_health.cpp)
void registerCombatEnemies(Registry& reg); // enemies, collectibles, aiming (register_enemies.cpp)

void registerCombat(Registry& reg) {
    registerCombatHealth(reg);
    registerCombatEnemies(reg);
}
} // namespace wf
