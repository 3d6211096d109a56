// Vectors, rotations and the engine's Euler convention.
//
// World space is left-handed, +Y up, +Z forward, +X right. A rotation written as Euler
// degrees [x, y, z] is applied as z (roll), then x (pitch), then y (yaw), each about the
// world axes, so q = yaw * pitch * roll. Euler angles read back lie in 0..360.
#pragma once

#include <cmath>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour with channels nominally 0..1 (nothing clamps them).
using Color = glm::vec4;

constexpr Vec3 kForward{0, 0, 1};
constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kRight{1, 0, 0};

/// Rotation from Euler degrees in the engine's z, x, y order.
Quat quatFromEuler(const Vec3& degrees);
/// quatFromEuler of a step that repeats frame after frame (a spinner's turn), worked out
/// again only when the step changes.
class EulerStep {
  public:
    const Quat& operator()(const Vec3& degrees) {
        if (std::memcmp(&degrees, &last_, sizeof last_) != 0) {
            last_ = degrees;
            turn_ = quatFromEuler(degrees);
        }
        return turn_;
    }

  private:
    Vec3 last_{0};
    Quat turn_{1, 0, 0, 0}; // quatFromEuler of +0 degrees, to the bit
};
/// Euler degrees (each 0..360) of a rotation, the inverse of quatFromEuler.
Vec3 eulerFromQuat(const Quat& q);
/// Rotation whose forward axis points along dir, world up as reference; identity for a zero dir.
Quat lookRotation(const Vec3& dir, const Vec3& up = kUp);
/// Rotation of `degrees` about a unit axis.
Quat angleAxis(float degrees, const Vec3& axis);
/// Spherical interpolation with t clamped to 0..1.
Quat slerpClamped(const Quat& a, const Quat& b, float t);

float clamp01(float v);
/// Every component a finite number.
inline bool isFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
/// (b - a) / |b - a|, or the zero vector when the length is 0.00001 or less.
Vec3 unitFromTo(const Vec3& a, const Vec3& b);
float distance(const Vec3& a, const Vec3& b);
/// Wraps an angle in degrees into 0..360.
float wrap360(float degrees);
/// Shortest signed difference b - a of two angles in degrees, in -180..180.
float deltaAngle(float a, float b);

} // namespace wf
