#include "game/combat/shooter.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/combat/component_of.h"
#include "game/common/names.h"

namespace wf::shooter {

// Both sides of the comparison are the float roundings of game-time values, so a shot due
// exactly on a frame's time falls on that frame even though time accumulates in doubles.
bool due(float next) {
    return static_cast<float>(gametime::now()) >= next;
}

float nextFireTime(float fireRate) {
    return static_cast<float>(gametime::now() + 1.0 / static_cast<double>(fireRate));
}

bool shoot(const TemplateRef& bullet, const Ref<GameObject>& muzzle, float speed) {
    if (!muzzle || !bullet) return false;
    GameObject* shot =
        world::instantiate(bullet, muzzle->transform().position(), muzzle->transform().rotation());
    if (!shot) return false;
    auto* body = shot->getComponent<Rigidbody>();
    if (!body) return false;
    body->velocity = shot->transform().forward() * speed;
    world::destroy(shot, kBulletLifetime);
    return true;
}

bool cue(Animator* model) {
    if (!model) return false;
    model->setTrigger(names::kAnim2);
    return true;
}

} // namespace wf::shooter

namespace wf {

bool RangeGun::aimInRange() {
    if (!player) return false;
    const Vec3 target = player->transform().position();
    if (distance(transform().position(), target) > detectionRange) return false;
    transform().lookAt(target);
    return true;
}

void RangeGun::fireWhenDue() {
    shooter::fireWhenDue(nextFireTime, fireRate,
                         [this] { return shooter::cue(componentOf<Animator>(enemy)) && Shoot(); });
}

bool RangeGun::Shoot() {
    return shooter::shoot(bulletTemplate, gunEnd, shooter::kBulletSpeed);
}

} // namespace wf
