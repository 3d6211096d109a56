// What every shooter shares: the fire-rate clock on game time and the shot itself. A bullet
// is an instance of the scene's template, launched along the muzzle's facing and removed two
// seconds later, whatever it met meanwhile; the shooter keeps no list of its bullets.
#pragma once

#include "engine/core/object.h"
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

} // namespace wf::shooter
