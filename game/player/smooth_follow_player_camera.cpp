/*
 * update reads yaw and height back from the camera's transform, eases both, and rebuilds the
 * position from them. x and z are not eased themselves: they follow from the target's position and
 * the eased heading.
 */
#include "game/player/smooth_follow_player_camera.h"

#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace wf {

namespace {
constexpr float kRadPerDeg = 3.14159265358979323846f / 180.0f;
}

void SmoothFollowPlayerCamera::reflect(TypeBuilder<SmoothFollowPlayerCamera>& t) {
    t.module("player")
        .summary("follow camera easing heading and height behind its target")
        .setting("target", &SmoothFollowPlayerCamera::target)
        .setting("distance", &SmoothFollowPlayerCamera::distance)
        .setting("height", &SmoothFollowPlayerCamera::height)
        .setting("heightDamping", &SmoothFollowPlayerCamera::heightDamping)
        .setting("rotationDamping", &SmoothFollowPlayerCamera::rotationDamping);
}

float SmoothFollowPlayerCamera::easeHeading(float current, float wanted, float fraction) {
    float d = wanted - current;
    // Brings the gap into 0 to 360, and the next line makes it signed. From 350 to 10 the gap is
    // -340, which becomes 20; from 10 to 350 it is 340, which becomes -20.
    d = std::clamp(d - 360.0f * std::floor(d / 360.0f), 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return current + d * clamp01(fraction);
}

void SmoothFollowPlayerCamera::update() {
    GameObject* t = target.get();
    if (!t) return;
    float dt = gametime::delta();
    Vec3 targetPos = t->transform().position();
    float wantedHeading = t->transform().eulerAngles().y;
    float wantedHeight = targetPos.y + height;

    Transform& self = transform();
    float heading = easeHeading(self.eulerAngles().y, wantedHeading, rotationDamping * dt);
    float currentHeight = self.position().y;
    currentHeight += (wantedHeight - currentHeight) * clamp01(heightDamping * dt);

    // Yaw 0 points along +Z, so a target at the origin with that heading puts the camera at z =
    // -15 with the default distance.
    Vec3 offset(std::sin(heading * kRadPerDeg), 0, std::cos(heading * kRadPerDeg));
    self.setPosition(
        Vec3(targetPos.x - offset.x * distance, currentHeight, targetPos.z - offset.z * distance));
    // Runs after the move, since it sets the yaw that the next frame eases from.
    self.lookAt(targetPos);
}

} // namespace wf
