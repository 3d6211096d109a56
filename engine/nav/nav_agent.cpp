#include "engine/nav/nav_agent.h"

#include "engine/core/time.h"

namespace wf {

void NavAgent::setDestination(const Vec3& p) {
    destination = p;
    hasDestination = true;
}

void NavAgent::awake() {
    // A destination written in the scene file counts as given.
    if (destination != Vec3(0)) hasDestination = true;
}

void NavAgent::update() {
    if (!hasDestination) return;
    Transform& t = transform();
    Vec3 pos = t.position();
    Vec3 to = destination - pos;
    float dist = glm::length(to);
    if (dist <= stoppingDistance || dist <= 1e-5f) return;
    float stepLen = speed * gametime::delta();
    if (stepLen >= dist - stoppingDistance) stepLen = dist - stoppingDistance;
    t.setPosition(pos + to / dist * stepLen);
}

} // namespace wf
