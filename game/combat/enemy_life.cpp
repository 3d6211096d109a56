/*
 * One trigger entry runs a chain of effects on scene references, and the first missing one ends
 * the chain while earlier effects stay. The counter test in update() is independent of the hits.
 */
#include "game/combat/enemy_life.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "game/combat/component_of.h"
#include "game/common/names.h"

namespace wf {

namespace {
// The test is strictly greater, so 200 does not show the panel and 201 does.
constexpr int kWinPoints = 200;
} // namespace

void Enemylife::reflect(TypeBuilder<Enemylife>& t) {
    t.module("combat")
        .summary("an enemy's hit volume: hides its aim target, fires anim1, switches its collider off")
        .counter()
        .setting("enemyCharacter", &Enemylife::enemyCharacter)
        .setting("AutoTarget", &Enemylife::AutoTarget)
        .setting("enemyColider", &Enemylife::enemyColider)
        .setting("Win", &Enemylife::Win);
}

void Enemylife::update() {
    if (points() > kWinPoints && Win) Win->setActive(true);
}

void Enemylife::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != names::kTagPlayer) return;
    logLine("entered");
    if (!AutoTarget) return;
    AutoTarget->setActive(false);
    auto* anim = componentOf<Animator>(enemyCharacter);
    // Without an Animator the call ends here, with the aim target already hidden and the collider
    // still on.
    if (!anim) return;
    anim->setTrigger(names::kAnim1);
    if (!enemyColider) return;
    enemyColider->setEnabled(false);
}

} // namespace wf
