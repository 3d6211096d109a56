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
    registerType<HealthSystem>(reg, "combat", "player health bar with damage cooldown, score and best score");
    registerType<HealthSystemLW>(
        reg, "combat", "player health bar whose bullet game over stops the enemies; win above 1000 points");
    registerType<HealthSystemme>(reg, "combat",
                                 "player health bar with score, best score and two point zones");
    registerType<PlayerLife>(reg, "combat", "player health bar that ends the game once health is spent");
    registerType<Timer>(reg, "combat", "countdown bar from maxHealth down to 1, one unit per cooldown");
    registerType<TimeControler>(
        reg, "combat", "countdown bar down to 0 with a lose panel; Escape quits; loads scenes by name");
    registerType<drag>(reg, "combat", "draggable score keeper: counter label, best score, win above 1000");
    registerType<enemyKillpoint>(reg, "combat", "score keeper with counter label and best score");
    registerType<PickItemScore>(reg, "combat", "score keeper of a drop level with a drop arrow");
    registerType<PickItemScoreL5>(reg, "combat", "score keeper of the fifth drop level with a drop arrow");

    reg.addCounter("HealthSystem", &HealthSystem::points);
    reg.addCounter("HealthSystemLW", &HealthSystemLW::points);
    reg.addCounter("HealthSystemme", &HealthSystemme::points);
    reg.addCounter("drag", &drag::points);
    reg.addCounter("enemyKillpoint", &enemyKillpoint::points);
    reg.addCounter("PickItemScore", &PickItemScore::points);
    reg.addCounter("PickItemScoreL5", &PickItemScoreL5::points);
}
} // namespace wf
