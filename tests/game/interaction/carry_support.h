// What the carry tests share: positions and scales compared coordinate by coordinate.
#pragma once

#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace wf::test {

/// Each coordinate of `a` within `tol` of `b`'s.
inline void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace wf::test
