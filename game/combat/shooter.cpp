#include "game/combat/shooter.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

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

} // namespace wf::shooter
