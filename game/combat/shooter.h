// What every shooter shares: the fire-rate clock on game time and the shot itself. A bullet
// is an instance of the scene's template, launched along the muzzle's facing and removed two
// seconds later, whatever it met meanwhile; the shooter keeps no list of its bullets.
//
// The three guns aimed by `detectionRange` (EnemyAI, EnemyAIWithMove, PlayerAI) also share
// their fields and their shot step through RangeGun.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/values.h"

namespace wf::shooter {

/// Bullet speed of the standing, walking and player shooters, in units per second.
inline constexpr float kBulletSpeed = 100;
/// The tank's slower shells.
inline constexpr float kTankBulletSpeed = 20;
/// Every bullet is destroyed this many game seconds after it was fired.
inline constexpr float kBulletLifetime = 2;

/// Whether this frame's game time has reached `nextFireTime`.
bool due(float nextFireTime);
/// The earliest game time of the shot after one fired in this frame: now + 1 / fireRate.
/// A rate of 0 gives an infinite time, so such a shooter fires once.
float nextFireTime(float fireRate);
/// Spawns an instance of `bullet` at the muzzle's world position and rotation, sets its rigid
/// body's velocity to its forward × `speed` and schedules its destruction. Returns false
/// where a scene fault (no muzzle, no template, a bullet without a rigid body) stopped it.
bool shoot(const TemplateRef& bullet, const Ref<GameObject>& muzzle, float speed);

/// One frame of the fire-rate clock: once `next` is due, `fire()` runs (the shot and what goes
/// with it; false where a scene fault stopped it) and only a shot that went off books the
/// next one at now + 1 / fireRate. Returns whether a shot was due this frame.
template <class Fire> bool fireWhenDue(float& next, float fireRate, Fire&& fire) {
    if (!due(next)) return false;
    if (fire()) next = nextFireTime(fireRate);
    return true;
}

/// The model's "anim2" trigger that goes with a shot; false (a scene fault that stops the
/// shot) where the model has no animation controller.
bool cue(Animator* model);

} // namespace wf::shooter

namespace wf {

/// The fields and the shot step of the guns that act while their target is within
/// `detectionRange`. Each gun registers them first, through `reflectGun`, then its own.
class RangeGun : public Component {
  public:
    /// The model: its animation controller gets "anim2" at each shot.
    Ref<GameObject> enemy;
    float detectionRange = 10;
    /// Shots per second.
    float fireRate = 1;
    /// Muzzle: the spawn pose of each bullet.
    Ref<GameObject> gunEnd;
    TemplateRef bulletTemplate;

  protected:
    /// A standing gun's aim: with its target within `detectionRange`, it turns to face the
    /// target and returns true; otherwise (no target, or out of range) it does nothing.
    bool aimInRange();
    /// Once a shot is due: the model's "anim2", the shot, and the time of the next one.
    void fireWhenDue();

    /// The shared fields (settings, then working state) and the private "Shoot" operation.
    template <class T> static void reflectGun(TypeBuilder<T>& t) {
        t.setting("enemy", &RangeGun::enemy)
            .setting("detectionRange", &RangeGun::detectionRange)
            .setting("fireRate", &RangeGun::fireRate)
            .setting("gunEnd", &RangeGun::gunEnd)
            .setting("bulletTemplate", &RangeGun::bulletTemplate)
            .state("player", &RangeGun::player)
            .state("nextFireTime", &RangeGun::nextFireTime)
            .call("Shoot", [](RangeGun& c) { c.Shoot(); })
            .hidden();
    }

    /// The target, looked up once at start by tag: the player, or for the player's own gun
    /// the enemy, despite the name.
    Ref<GameObject> player;
    float nextFireTime = 0;

  private:
    bool Shoot();
};

} // namespace wf
