// Exact ray tests against the collider shapes, and the ray against bounding boxes.
#pragma once

#include "engine/core/math.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cmath>
#include <emmintrin.h>
#include <optional>
#include <xmmintrin.h>

namespace wf::detail {

/// Where a ray first enters a shape; the tests give nothing for an origin inside.
struct Hit {
    float t;
    Vec3 normal;
};

/// A box of half sizes `half` around `pos`, turned by `rot`. The ray's direction is unit.
std::optional<Hit> rayBox(const Vec3& o, const Vec3& d, const Vec3& pos, const Quat& rot, const Vec3& half);

/// A capsule (a sphere when pa == pb) around the segment pa-pb. `start` is the point on the
/// ray from which the distance is measured; `origin` decides whether the ray starts inside.
std::optional<Hit> rayCapsule(const Vec3& origin, const Vec3& d, const Vec3& start, const Vec3& pa,
                              const Vec3& pb, float r);

/// A ray in the form the box tests want: `inv` holds 1 / direction, huge but finite along
// an axis the ray does not move on, so that no 0 * infinity turns up; the fourth lanes
// are set so that they never decide.
struct RayLanes {
    __m128 origin, inv;
    explicit RayLanes(const Vec3& o, const Vec3& d) {
        auto one = [](float x) { return std::abs(x) < 1e-20f ? 1e30f : 1.0f / x; };
        origin = _mm_setr_ps(o.x, o.y, o.z, 0);
        inv = _mm_setr_ps(one(d.x), one(d.y), one(d.z), 0);
    }
};

/// Entry and exit distances of a ray through a box (tmin > tmax: a miss), from 0 on.
inline void slab(const float* lo, const float* hi, const RayLanes& r, float& tmin, float& tmax) {
    const __m128 keep = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(lo), r.origin), r.inv);
    __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(hi), r.origin), r.inv);
    // The unused lane: 0 for the entry (as good as the start), +inf for the exit.
    __m128 enter = _mm_and_ps(_mm_min_ps(a, b), keep);
    __m128 leave = _mm_or_ps(_mm_and_ps(_mm_max_ps(a, b), keep), _mm_andnot_ps(keep, _mm_set1_ps(INFINITY)));
    enter = _mm_max_ps(enter, _mm_shuffle_ps(enter, enter, _MM_SHUFFLE(2, 3, 0, 1)));
    enter = _mm_max_ps(enter, _mm_shuffle_ps(enter, enter, _MM_SHUFFLE(1, 0, 3, 2)));
    leave = _mm_min_ps(leave, _mm_shuffle_ps(leave, leave, _MM_SHUFFLE(2, 3, 0, 1)));
    leave = _mm_min_ps(leave, _mm_shuffle_ps(leave, leave, _MM_SHUFFLE(1, 0, 3, 2)));
    tmin = _mm_cvtss_f32(enter);
    tmax = _mm_cvtss_f32(leave);
}
inline void slab(const btDbvtVolume& v, const RayLanes& r, float& tmin, float& tmax) {
    slab(v.Mins().m_floats, v.Maxs().m_floats, r, tmin, tmax);
}

} // namespace wf::detail
