// The camera rig's pose: the offset turns with the target's heading.
#ifdef WF_HAS_WINDOW

#include "app/window/rig.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(WindowRig, AVirtualCameraThatKeepsClearComesInFrontOfAWall) {
    // The target at the origin, its camera 10 behind and 5 above; a wall 4 behind it.
    for (bool keepClear : {false, true}) {
        test::TestGame g({{"Main", std::string(R"(
objects:
  - name: Main Camera
    tag: MainCamera
    components:
      - {type: Camera}
  - name: Target
    position: [0, 1, 0]
  - name: Rig
    components:
      - {type: VirtualCamera, follow: Target, offset: [0, 5, -10], keepClear: )") +
                                       (keepClear ? "true" : "false") + R"(}
  - name: Wall
    position: [0, 1.75, -4]
    components:
      - {type: BoxCollider, size: [10, 3.5, 0.5]}
)"}});
        ASSERT_TRUE(g.ok());
        g.run(1);
        ASSERT_TRUE(followVirtualCamera());
        Vec3 at = g.obj("Main Camera")->transform().position();
        EXPECT_NEAR(at.z, keepClear ? -3.35f : -10.0f, 1e-3f) << keepClear;
        EXPECT_NEAR(at.y, 6.0f, 1e-5f) << keepClear;
    }
}

} // namespace
} // namespace wf::play

#endif
