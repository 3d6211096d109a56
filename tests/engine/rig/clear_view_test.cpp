// A camera's clear view: pulled in across the ground, short of the first static solid
// between it and its target; left exactly where it is when nothing solid and still is there.
#include "engine/rig/clear_view.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace wf {
namespace {

using test::TestGame;

// A target at the origin, a follow camera 10 behind and 5 above it (placed there every
// frame, as a follow camera does), and `between`: one object named Thing at z = -4.
std::string scene(const std::string& between, const std::string& layers = "-1") {
    return R"(
objects:
  - name: Target
    position: [0, 1, 0]
  - name: Cam
    position: [0, 6, -10]
    components:
      - {type: CameraClearance, target: Target, solidLayers: )" +
           layers + R"(}
  - name: Thing
    position: [0, 1.75, -4]
    components:
      - )" +
           between + "\n";
}

TEST(ClearView, ASolidBetweenBringsTheCameraInOverTheGround) {
    TestGame g({{"Main", scene("{type: BoxCollider, size: [10, 3.5, 0.5]}")}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    const Transform& cam = g.obj("Cam")->transform();
    // The line from (0, 1, 0) meets the wall's near face (z = -3.75) 3.75 across; the camera
    // stands 0.4 short of that, at its own height, looking at the target.
    EXPECT_NEAR(cam.position().z, -3.35f, 1e-3f);
    EXPECT_NEAR(cam.position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(cam.position().y, 6.0f, 1e-5f);
    Vec3 toTarget = glm::normalize(Vec3(0, 1, 0) - cam.position());
    EXPECT_NEAR(glm::dot(cam.forward(), toTarget), 1.0f, 1e-4f);
    EXPECT_NEAR(cam.eulerAngles().y, 0.0f, 1e-3f); // its heading is kept
}

TEST(ClearView, AWallTallerThanTheTargetHoldsTheCameraOnItsSide) {
    // The line of sight passes over a 3-unit wall 7 behind the target (4.5 up there); the
    // camera would see the wall fill the bottom of its view from beyond it: it comes inside.
    TestGame g({{"Main", R"(
objects:
  - name: Target
    position: [0, 1, 0]
  - name: Cam
    position: [0, 6, -10]
    components:
      - {type: CameraClearance, target: Target}
  - name: Wall
    position: [0, 1.5, -7.25]
    components:
      - {type: BoxCollider, size: [10, 3, 0.5]}
)"}});
    g.run(1);
    EXPECT_NEAR(g.obj("Cam")->transform().position().z, -6.6f, 1e-3f);
    EXPECT_NEAR(g.obj("Cam")->transform().position().y, 6.0f, 1e-5f);
}

TEST(ClearView, WhatIsNotAStillSolidLeavesTheCameraAlone) {
    struct Case {
        const char* what;
        std::string thing;
        const char* layers = "-1";
    } cases[] = {
        {"a wall lower than the line", "{type: BoxCollider, size: [10, 1, 0.5]}"},
        {"a trigger volume", "{type: BoxCollider, isTrigger: true, size: [10, 3.5, 0.5]}"},
        {"a character", "{type: BoxCollider, size: [10, 3.5, 0.5]}\n      - {type: CharacterBody}"},
        {"a moving rigid body", "{type: BoxCollider, size: [10, 3.5, 0.5]}\n      - {type: Rigidbody}"},
        {"a solid on a layer left out", "{type: BoxCollider, size: [10, 3.5, 0.5]}\n    layer: 4", "1"},
    };
    for (const Case& c : cases) {
        TestGame g({{"Main", scene(c.thing, c.layers)}});
        ASSERT_TRUE(g.ok()) << c.what;
        g.run(1);
        EXPECT_EQ(g.obj("Cam")->transform().position(), Vec3(0, 6, -10)) << c.what;
    }
}

TEST(ClearView, NeverCloserThanHalfAUnitAcross) {
    TestGame g({{"Main", R"(
objects:
  - name: Wall
    position: [0, 2, -0.6]
    components:
      - {type: BoxCollider, size: [10, 4, 0.2]}
)"}});
    g.run(1);
    Vec3 at = rig::clearView({0, 1, 0}, {0, 6, -10});
    EXPECT_NEAR(at.z, -0.5f, 1e-4f);
    EXPECT_NEAR(at.y, 6.0f, 1e-5f);
    // Nothing in the way, or no world at all: where it wanted to be.
    EXPECT_EQ(rig::clearView({0, 1, 0}, {0, 6, 10}), Vec3(0, 6, 10));
}

} // namespace
} // namespace wf
