#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace wf {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg, axis);
}

namespace {
// angleAxis of +0 degrees about a unit axis of non-negative components is exactly the
// identity (cos 0 = 1, sin 0 = +0): a turn about one axis (a spinner's step) skips the sine
// and cosine of the other two and keeps every bit of the product.
Quat turn(float degrees, const Vec3& axis) {
    return degrees == 0 && !std::signbit(degrees) ? Quat(1, 0, 0, 0) : angleAxis(degrees, axis);
}
} // namespace

Quat quatFromEuler(const Vec3& d) {
    return turn(d.y, kUp) * turn(d.x, kRight) * turn(d.z, kForward);
}

float wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod can return exactly 360 after the addition for tiny negatives
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 eulerFromQuat(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q); // m[col][row]
    // R = Ry Rx Rz: row 1 col 2 holds -sin(x)
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // gimbal lock: fold the roll into the yaw
        z = 0;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrap360(x / kDeg), wrap360(y / kDeg), wrap360(z / kDeg)};
}

Quat lookRotation(const Vec3& dir, const Vec3& up) {
    float len = glm::length(dir);
    if (len <= 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = dir / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) <= 1e-6f) {
        // looking straight up or down: pick any right axis perpendicular to f
        r = glm::cross(Vec3(0, 0, 1), f);
        if (glm::length(r) <= 1e-6f) r = glm::cross(Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat slerpClamped(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, clamp01(t));
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Vec3 unitFromTo(const Vec3& a, const Vec3& b) {
    Vec3 d = b - a;
    float len = glm::length(d);
    if (len <= 0.00001f) return Vec3(0);
    return d / len;
}

float distance(const Vec3& a, const Vec3& b) {
    return glm::length(b - a);
}

float deltaAngle(float a, float b) {
    float d = wrap360(b - a);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

} // namespace wf
