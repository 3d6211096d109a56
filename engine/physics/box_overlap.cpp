#include "engine/physics/box_overlap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace wf::detail {

bool boxesTouch(const Vec3& pa, const Quat& ra, const Vec3& ha, const Vec3& pb, const Quat& rb,
                const Vec3& hb) {
    // In doubles, so that the only rounding left is the inputs' own: a box resting on
    // another meets it at a gap of a few float steps of the largest coordinate, which the
    // tolerance takes in (about eight of them; a real gap is larger).
    const glm::dmat3 a = glm::mat3_cast(glm::normalize(glm::dquat(ra)));
    const glm::dmat3 b = glm::mat3_cast(glm::normalize(glm::dquat(rb)));
    const glm::dvec3 d = glm::dvec3(pb) - glm::dvec3(pa);
    const glm::dvec3 da(ha), db(hb);
    auto biggest = [](const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); };
    const double tol = 1e-6 * (std::max(biggest(pa), biggest(pb)) + biggest(ha) + biggest(hb));

    // r[i][j]: a's axis i against b's axis j.
    double r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a[i], b[j]);
            absR[i][j] = std::abs(r[i][j]);
        }
    const glm::dvec3 t(glm::dot(d, a[0]), glm::dot(d, a[1]), glm::dot(d, a[2])); // in a's frame

    for (int i = 0; i < 3; ++i) { // a's faces
        double reach = da[i] + db[0] * absR[i][0] + db[1] * absR[i][1] + db[2] * absR[i][2];
        if (std::abs(t[i]) - reach > tol) return false;
    }
    for (int j = 0; j < 3; ++j) { // b's faces
        double reach = db[j] + da[0] * absR[0][j] + da[1] * absR[1][j] + da[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) - reach > tol) return false;
    }
    // Edge against edge: a's axis i crossed with b's axis j, in a's frame. Nearly parallel
    // edges give no axis of their own; the face axes already part such boxes.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            double len = std::sqrt(std::max(0.0, 1.0 - r[i][j] * r[i][j]));
            if (len < 1e-6) continue;
            double reachA = da[i1] * absR[i2][j] + da[i2] * absR[i1][j];
            double reachB = db[j1] * absR[i][j2] + db[j2] * absR[i][j1];
            double dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist - reachA - reachB > tol * len) return false; // the gap along a unit axis
        }
    }
    return true;
}

} // namespace wf::detail
