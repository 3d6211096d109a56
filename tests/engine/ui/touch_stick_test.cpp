// The on-screen stick drives the movement axes while held, and centres them on release.
#include "engine/input/input.h"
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

} // namespace
} // namespace wf
