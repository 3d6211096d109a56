/*
 * Chooses a target afresh each frame and turns the object part of the way toward it. The search
 * has to run before the turn, since the two communicate only through `target`. The search
 * overwrites that field even when it finds nothing, so an enemy that left the range is dropped in
 * the same frame.
 */
#include "game/combat/auto_targeting.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/common/names.h"

#include <limits>

namespace wf {

namespace {
// Share of the remaining turn closed per second of game time.
constexpr float kTurnRate = 5;
} // namespace

void AutoTargeting::reflect(TypeBuilder<AutoTargeting>& t) {
    t.module("combat")
        .summary("turns smoothly toward the nearest enemy within range, every frame")
        .setting("targetingRange", &AutoTargeting::targetingRange)
        .state("target", &AutoTargeting::target)
        .op("FindClosestEnemy", &AutoTargeting::FindClosestEnemy)
        .hidden()
        .op("FocusOnTarget", &AutoTargeting::FocusOnTarget)
        .hidden();
}

void AutoTargeting::update() {
    FindClosestEnemy();
    if (target) FocusOnTarget();
}

void AutoTargeting::FindClosestEnemy() {
    const Vec3 here = transform().position();
    // Infinity lets the first enemy in range win. With range 10 and distances 12, 8 and 8, the 12
    // fails the range test, the first 8 is taken and the second is not less than it.
    float best = std::numeric_limits<float>::infinity();
    GameObject* closest = nullptr;
    for (GameObject* enemy : world::findAllWithTag(names::kTagEnemy)) {
        const float d = distance(here, enemy->transform().position());
        // Strict: among equally near enemies the first listed keeps the choice.
        if (d < best && d <= targetingRange) {
            best = d;
            closest = enemy;
        }
    }
    target.reset(closest);
}

void AutoTargeting::FocusOnTarget() {
    if (!target) return;
    Transform& self = transform();
    const Vec3 to = target->transform().position() - self.position();
    // Zeroing y keeps the turn level: an offset of (3, 5, 4) becomes (3, 0, 4).
    const Quat wanted = lookRotation(Vec3(to.x, 0, to.z));
    // A frame of 0.02 s gives a fraction of 0.1, so 90 degrees left to turn become 81. The clamp
    // keeps frames longer than 0.2 s from turning past the target.
    self.setRotation(slerpClamped(self.rotation(), wanted, gametime::delta() * kTurnRate));
}

} // namespace wf
