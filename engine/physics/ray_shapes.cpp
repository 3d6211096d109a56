/*
 * Finds where a ray with unit direction first enters a box or a capsule, giving the distance and
 * the outward normal in world space. The box is solved in its own frame, where it becomes three
 * pairs of parallel faces. The capsule is a cylinder wall plus a sphere at each end, and the
 * smallest distance wins. Both tests first reject an origin inside the shape or on its surface.
 */
#include "engine/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wf::detail {

std::optional<Hit> rayBox(const Vec3& o, const Vec3& d, const Vec3& pos, const Quat& rot, const Vec3& half) {
    Quat inv = glm::conjugate(rot);
    Vec3 lo = inv * (o - pos), ld = inv * d;
    if (glm::all(glm::lessThanEqual(glm::abs(lo), half))) return std::nullopt;
    float t0 = 0, t1 = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int a = 0; a < 3; ++a) {
        // Parallel to this pair of faces, the divisions below would give infinity or NaN; the ray
        // is either between the faces all along or misses.
        if (std::abs(ld[a]) < 1e-12f) {
            if (std::abs(lo[a]) > half[a]) return std::nullopt;
            continue;
        }
        float ta = (-half[a] - lo[a]) / ld[a], tb = (half[a] - lo[a]) / ld[a];
        // Entering by the low face gives normal -1, by the high face +1. With half 1, lo -3 and ld
        // 1, ta is 2 and tb is 4: entry at 2, normal -1.
        float s = -1;
        if (ta > tb) {
            std::swap(ta, tb);
            s = 1;
        }
        if (ta > t0) {
            t0 = ta;
            axis = a;
            sign = s;
        }
        t1 = std::min(t1, tb);
        if (t0 > t1) return std::nullopt;
    }
    if (axis < 0) return std::nullopt;
    Vec3 n(0);
    n[axis] = sign;
    return Hit{t0, rot * n};
}

namespace {

std::optional<float> raySphereEntry(const Vec3& o, const Vec3& d, const Vec3& c, float r) {
    Vec3 oc = o - c;
    float b = glm::dot(oc, d);
    if (b > 0 && glm::dot(oc, oc) > r * r) return std::nullopt;
    // From the closest approach, not from b * b - c: no cancellation of large terms.
    Vec3 q = oc - d * b;
    float h2 = r * r - glm::dot(q, q);
    if (h2 < 0) return std::nullopt;
    // A start already within this sphere gives a negative root, clamped to 0.
    return std::max(0.0f, -b - std::sqrt(h2));
}

Vec3 closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float s = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * s;
}

} // namespace

std::optional<Hit> rayCapsule(const Vec3& origin, const Vec3& d, const Vec3& start, const Vec3& pa,
                              const Vec3& pb, float r) {
    Vec3 near = closestOnSegment(origin, pa, pb);
    // Tested from the true origin, since `start` may lie further along the ray.
    if (glm::dot(origin - near, origin - near) <= r * r) return std::nullopt;
    const Vec3& o = start;
    float best = std::numeric_limits<float>::infinity();
    // The side wall, between the two caps.
    Vec3 ba = pb - pa, oa = o - pa;
    float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
    // Nears zero as the ray turns parallel to the axis; the wall is then skipped and the caps
    // alone decide.
    float a = baba - bard * bard;
    if (baba > 0 && a > 1e-9f * baba) {
        float b = baba * glm::dot(d, oa) - baoa * bard;
        float c = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        float h = b * b - a * c;
        if (h >= 0) {
            float t = (-b - std::sqrt(h)) / a;
            // Position along the axis scaled by baba: 0 is at pa and baba at pb, and hits beyond
            // them belong to the caps.
            float y = baoa + t * bard;
            if (t >= 0 && y > 0 && y < baba) best = t;
        }
    }
    for (const Vec3& cap : {pa, pb})
        if (auto t = raySphereEntry(o, d, cap, r)) best = std::min(best, *t);
    if (!std::isfinite(best)) return std::nullopt;
    Vec3 p = o + d * best;
    Vec3 n = p - closestOnSegment(p, pa, pb);
    float len = glm::length(n);
    return Hit{best, len > 0 ? n / len : -d};
}

} // namespace wf::detail
