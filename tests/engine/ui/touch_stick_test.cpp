// The on-screen stick drives the movement axes while held, and centres them on release; it
// answers in its round base, on its knob too, and measures the thumb where it is drawn.
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

TEST(TouchStick, HeldOffsetDrivesTheAxesAndReleaseCentresThem) {
    test::TestGame g({{"Main", R"(
objects:
  - name: Stick
    id: stick
    position: [200, 200, 0]
    components:
      - type: RectTransform
        size: [200, 200]
      - type: Image
      - type: TouchStick
        radius: 80
        knob: knob
    children:
      - name: Knob
        id: knob
)"}});
    ASSERT_TRUE(g.ok());
    Input& in = g.engine().input();
    g.run(2, "1 mouse down 240 200\n");
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(g.obj("knob")->transform().position().x, 240);
    g.run(1, "0 mouse move 200 400\n"); // dragged far up: clamped to the rim
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);
    g.run(1, "0 mouse up 200 400\n");
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.0f);
}

// A stick in the bottom-left corner with a drawn knob on top of it.
const char* kStickWithKnob = R"(
objects:
  - name: Stick
    id: stick
    position: [120, 120, 0]
    components:
      - type: RectTransform
        size: [200, 200]
      - type: Image
      - {type: RectAnchor, min: [0, 0], max: [0, 0]}
      - type: TouchStick
        radius: 80
        knob: knob
    children:
      - name: Knob
        id: knob
        components:
          - type: RectTransform
            size: [84, 84]
          - type: Image
)";

TEST(TouchStick, APressOnTheKnobTakesTheStickAndTheCornersOfItsSquareDoNot) {
    test::TestGame g({{"Main", kStickWithKnob}});
    ASSERT_TRUE(g.ok());
    Input& in = g.engine().input();
    // The knob lies over the stick's centre: pressing it (just right of the middle) holds.
    g.run(2, "1 mouse down 140 120\n");
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.25f);
    // Dragged up and left, the knob follows the thumb.
    g.run(1, "0 mouse move 120 160\n");
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.5f);
    EXPECT_FLOAT_EQ(g.obj("knob")->transform().position().y, 160);
    g.run(1, "0 mouse up 120 160\n");
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.0f);
    // A corner of the square lies outside the round base.
    g.run(2, "0 mouse down 30 30\n");
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f);
    EXPECT_FALSE(g.engine().pointer().pickUi({30, 30}));
}

TEST(TouchStick, OnAWidePhoneTheThumbIsMeasuredInTheStickScale) {
    test::TestGame g({{"Main", kStickWithKnob}});
    ASSERT_TRUE(g.ok());
    setScreenSize({2400, 1080}); // 1.5 times the reference: the stick's centre is at (180, 180)
    Input& in = g.engine().input();
    g.run(2, "1 mouse down 240 180\n");
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.5f); // 60 of a 120-pixel radius
    // The knob moves by half the radius on the reference layout: 40 pixels there.
    EXPECT_FLOAT_EQ(g.obj("knob")->transform().position().x, 160);
}

} // namespace
} // namespace wf
