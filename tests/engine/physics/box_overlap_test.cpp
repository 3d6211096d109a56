// The separating-axis test for two turned boxes: faces, edges and corners that meet count
// as touching, the gap between boxes that only an edge-to-edge axis parts is found, and
// rounding does not part boxes that rest on each other.
#include "engine/physics/box_overlap.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace wf {
namespace {

Quat about(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

TEST(BoxOverlap, TouchesWhenNoAxisPartsThem) {
    const Quat none(1, 0, 0, 0);
    const Vec3 unit(0.5f);
    // Two cubes turned so that their face axes all overlap at the first offset while an
    // edge-to-edge axis still parts them; nearer, they touch.
    const Quat tiltA = about(45, {0, 1, 0}) * about(45, {1, 0, 0});
    const Quat tiltB = about(-30, {0, 1, 0}) * about(60, {0, 0, 1});
    struct Case {
        const char* what;
        Vec3 pa;
        Quat ra;
        Vec3 ha, pb;
        Quat rb;
        Vec3 hb;
        bool touch;
    } cases[] = {
        {"overlapping", {0, 0, 0}, none, unit, {0.7f, 0.2f, 0}, none, unit, true},
        {"one inside the other", {0, 0, 0}, none, Vec3(3), {0.5f, -1, 0.2f}, none, unit, true},
        {"apart along x", {0, 0, 0}, none, unit, {1.01f, 0, 0}, none, unit, false},
        {"faces meeting", {0, 0, 0}, none, unit, {1, 0, 0}, none, unit, true},
        {"corners meeting", {0, 0, 0}, none, unit, {1, 1, 1}, none, unit, true},
        // A crate on a floor far from the origin, turned about the vertical as a spinning
        // pick-up is: its faces meet the floor's at a gap of float rounding.
        {"resting, turned about y",
         {40.3f, 1.2f, -38},
         about(33, {0, 1, 0}),
         {0.7f, 1.2f, 0.7f},
         {20, -0.5f, -26},
         none,
         {30, 0.5f, 26},
         true},
        {"hovering just above",
         {40.3f, 1.21f, -38},
         about(33, {0, 1, 0}),
         {0.7f, 1.2f, 0.7f},
         {20, -0.5f, -26},
         none,
         {30, 0.5f, 26},
         false},
        // Far from the origin, half a millimetre is still a gap (and not rounding).
        {"apart by half a millimetre far out",
         {70, 18.5554f, 66},
         about(40, {0, 1, 0}),
         {0.77f, 0.89f, 0.65f},
         {70.1f, 17.2864f, 66.6f},
         about(149, {0, 1, 0}),
         {0.59f, 0.3785f, 0.83f},
         false},
        // Turned 45 degrees, a cube reaches sqrt(1/2) along x.
        {"turned corner reaching a face",
         {0, 0, 0},
         about(45, {0, 1, 0}),
         unit,
         {1.2f, 0, 0},
         none,
         unit,
         true},
        {"turned corner short of a face",
         {0, 0, 0},
         about(45, {0, 1, 0}),
         unit,
         {1.22f, 0, 0},
         none,
         unit,
         false},
        {"parted by an edge axis only", {0, 0, 0}, tiltA, unit, {0.55f, -1.25f, -0.9f}, tiltB, unit, false},
        {"edges crossing", {0, 0, 0}, tiltA, unit, {0.45f, -1.0f, -0.75f}, tiltB, unit, true},
        {"parallel edges, apart",
         {0, 0, 0},
         about(30, {0, 0, 1}),
         unit,
         {1.5f, 0, 0},
         about(30, {0, 0, 1}),
         unit,
         false},
        {"flat box through a cube",
         {0, 0, 0},
         none,
         {2, 0, 2},
         {0.3f, 0.4f, 0},
         about(20, {1, 0, 0}),
         unit,
         true},
        {"flat box beside a cube", {0, 0, 0}, none, {2, 0, 2}, {0, 0.75f, 0}, none, unit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(detail::boxesTouch(c.pa, c.ra, c.ha, c.pb, c.rb, c.hb), c.touch);
        EXPECT_EQ(detail::boxesTouch(c.pb, c.rb, c.hb, c.pa, c.ra, c.ha), c.touch) << "swapped";
    }
}

} // namespace
} // namespace wf
