/*
 * Checks a zoom toggle that switches an overlay object at once and eases the camera's field of
 * view between 60 and 20 degrees. Presses arrive as scripted Camzoom calls, and each frame then
 * closes a share of the remaining gap equal to five times the frame time. The tests read the flag,
 * the overlay and the angle after a known number of frames, so frame counts and lengths are part
 * of the expected values.
 */
#include "engine/render/camera.h"
#include "game/player/camera_zoom.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>

using wf::test::TestGame;

namespace {

const char* kScene = R"(objects:
  - name: Cam
    components:
      - type: Camera
        fieldOfView: 60
      - type: CameraZoom
        sniperBg: Scope
  - name: Scope
    active: false
)";

bool zoomed(TestGame& g) {
    auto* z = g.comp<wf::CameraZoom>("Cam");
    // Read through reflection by its registered name, so renaming the field breaks this helper at
    // run time and not at compile time.
    return z->type().field("isZoomed")->dump(*z).get<bool>();
}

float fov(TestGame& g) {
    return g.comp<wf::Camera>("Cam")->fieldOfView;
}

} // namespace

TEST(CameraZoom, OnePressZoomsWithOverlayAndEasesTheFieldOfView) {
    TestGame g({{"Main", kScene}});
    ASSERT_TRUE(g.ok());
    g.run(2, "1 call Cam CameraZoom Camzoom\n");
    EXPECT_TRUE(zoomed(g));
    EXPECT_TRUE(g.obj("Scope")->activeSelf());
    // 0.02 s x 5 closes a tenth of the 40 degrees.
    EXPECT_NEAR(fov(g), 56, 1e-4);
}

TEST(CameraZoom, TwoPressesInOneFrameChangeNothing) {
    TestGame g({{"Main", kScene}});
    ASSERT_TRUE(g.ok());
    // Two toggles cancel out before the easing can move the angle.
    g.run(2, "1 call Cam CameraZoom Camzoom\n1 call Cam CameraZoom Camzoom\n");
    EXPECT_FALSE(zoomed(g));
    EXPECT_FALSE(g.obj("Scope")->activeSelf());
    EXPECT_NEAR(fov(g), 60, 1e-5);

    // The same from the zoomed state: it stays zoomed and keeps closing on 20.
    g.run(1, "0 call Cam CameraZoom Camzoom\n");
    g.run(1, "0 call Cam CameraZoom Camzoom\n0 call Cam CameraZoom Camzoom\n");
    EXPECT_TRUE(zoomed(g));
    EXPECT_TRUE(g.obj("Scope")->activeSelf());
    // Two easing steps of a tenth each leave 0.81 of the 40 degrees: 60 to 56 to 52.4.
    EXPECT_NEAR(fov(g), 60 - 40 * (1 - 0.9f * 0.9f), 1e-3);
}

TEST(CameraZoom, LongFrameSnapsToTheGoal) {
    TestGame g({{"Main", kScene}});
    ASSERT_TRUE(g.ok());
    // 0.25 s x 5 is 1.25, more than the whole gap, so the step must stop at 20 and not overshoot.
    // The 0.2 s frame below gives exactly 1.
    g.run(1, "0 call Cam CameraZoom Camzoom\n", 0.25);
    EXPECT_FLOAT_EQ(fov(g), 20);
    g.run(1, "0 call Cam CameraZoom Camzoom\n", 0.2);
    EXPECT_FLOAT_EQ(fov(g), 60);
    EXPECT_FALSE(g.obj("Scope")->activeSelf());
}
