// drag: the pointer moves the keeper's object, keeping the grab offset and the depth.
#include "engine/render/camera.h"
#include "game/combat/drag.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

const char* kScene = R"(objects:
  - name: Cam
    tag: MainCamera
    position: [0, 0, -20]
    components:
      - type: Camera
  - name: Box
    position: [0, 0, 0]
    components:
      - type: BoxCollider
        size: [2, 2, 2]
      - type: drag
)";

TEST(Drag, FollowsThePointerAtTheGrabOffsetAndDepth) {
    TestGame g({{"Main", kScene}});
    ASSERT_TRUE(g.ok());
    // The box's centre is at the screen's centre (640, 360); grab it 10 px up and right.
    g.run(6, "1 mouse down 650 370\n3 mouse move 750 420");
    auto* d = g.comp<drag>("Box");
    EXPECT_NEAR(d->dist.x, 640, 0.01);
    EXPECT_NEAR(d->dist.y, 360, 0.01);
    EXPECT_NEAR(d->dist.z, 20, 0.001);
    EXPECT_NEAR(d->posX, 10, 0.01);
    EXPECT_NEAR(d->posY, 10, 0.01);
    Vec3 s = Camera::main()->worldToScreenPoint(g.obj("Box")->transform().position());
    EXPECT_NEAR(s.x, 740, 0.05);
    EXPECT_NEAR(s.y, 410, 0.05);
    EXPECT_NEAR(s.z, 20, 0.001);
}

TEST(Drag, StopsFollowingOnceReleased) {
    TestGame g({{"Main", kScene}});
    ASSERT_TRUE(g.ok());
    g.run(8, "1 mouse down 640 360\n3 mouse move 700 360\n4 mouse up 700 360\n6 mouse move 900 100");
    Vec3 s = Camera::main()->worldToScreenPoint(g.obj("Box")->transform().position());
    EXPECT_NEAR(s.x, 700, 0.05);
    EXPECT_NEAR(s.y, 360, 0.05);
}

} // namespace
} // namespace wf::test
