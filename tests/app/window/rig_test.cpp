// The camera rig's pose: the offset turns with the target's heading.
#ifdef WF_HAS_WINDOW

#include "app/window/rig.h"

#include <gtest/gtest.h>

namespace wf::play {
namespace {

TEST(WindowRig, OffsetIsTakenInTheTargetsYawFrame) {
    struct Case {
        float yaw;
        Vec3 expect;
    };
    // Behind (-Z) and above by default; a target turned right (yaw 90) faces +X, so
    // "behind" is -X.
    const Case cases[] = {{0, {1, 4, -3}}, {90, {-4, 4, 2}}, {180, {1, 4, 7}}, {270, {6, 4, 2}}};
    for (const Case& c : cases) {
        RigPose p = rigPose({1, 2, 2}, c.yaw, {0, 2, -5}, {1, 2, 2});
        EXPECT_NEAR(p.position.x, c.expect.x, 1e-4f) << c.yaw;
        EXPECT_NEAR(p.position.y, c.expect.y, 1e-4f) << c.yaw;
        EXPECT_NEAR(p.position.z, c.expect.z, 1e-4f) << c.yaw;
        EXPECT_EQ(p.lookAt, Vec3(1, 2, 2));
    }
}

} // namespace
} // namespace wf::play

#endif
