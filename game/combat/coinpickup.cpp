/*
 * Takes an enemy out of play when an object with the player's tag enters the trigger. The steps
 * run in a fixed order, and the first missing reference ends the handler with the earlier steps
 * still in effect. Points come last, so they are added only when every reference before them was
 * found.
 */
#include "game/combat/coinpickup.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "game/combat/ai_movement.h"
#include "game/combat/component_of.h"
#include "game/combat/drag.h"
#include "game/combat/enemy_ai.h"
#include "game/common/names.h"

namespace wf {

namespace {
constexpr int kHitPoints = 100;
} // namespace

void coinpickup::reflect(TypeBuilder<coinpickup>& t) {
    t.module("combat")
        .summary("an enemy's hit volume that stops the enemy, removes itself and scores 100 for drag")
        .setting("enemyCharacter", &coinpickup::enemyCharacter)
        .setting("enemy", &coinpickup::enemy)
        .setting("AutoTarget", &coinpickup::AutoTarget)
        .setting("indicator", &coinpickup::indicator)
        .setting("enemyColider", &coinpickup::enemyColider)
        .setting("destroyTime", &coinpickup::destroyTime);
}

void coinpickup::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != names::kTagPlayer) return;
    if (!indicator) return;
    indicator->setActive(false);
    if (!AutoTarget) return;
    AutoTarget->setActive(false);
    auto* anim = componentOf<Animator>(enemyCharacter);
    if (!anim) return;
    anim->setTrigger(names::kAnim1);
    // Every entry until the removal takes effect schedules it again and scores
    // again.
    world::destroy(&gameObject(), destroyTime);
    // The removal is already scheduled, so a missing reference from here on skips only the
    // remaining switches and the score.
    auto* shooter = componentOf<EnemyAI>(enemy);
    if (!shooter) return;
    shooter->setEnabled(false);
    // The chaser and its agent are looked up on enemyCharacter but the shooter on enemy, so the
    // two references may name different objects.
    auto* chaser = componentOf<AIMovement>(enemyCharacter);
    if (!chaser) return;
    // The chaser's update() fires kAnim2 on each frame in range, which would compete with the
    // kAnim1 trigger fired above.
    chaser->setEnabled(false);
    auto* agent = componentOf<NavAgent>(enemyCharacter);
    if (!agent) return;
    agent->setEnabled(false);
    if (!enemyColider) return;
    enemyColider->setEnabled(false);
    drag::points() += kHitPoints;
}

} // namespace wf
