#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace wf {
namespace {

using test::TestGame;

void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 2e-3f) << "x";
    EXPECT_NEAR(got.y, want.y, 2e-3f) << "y";
    EXPECT_NEAR(got.z, want.z, 2e-3f) << "z";
}

struct SpinCase {
    const char* type;
    int rate;             // SpeedForChange
    const char* rotation; // the prop's starting rotation in the file
    Vec3 forward;         // after one second
    Vec3 up;
};

// Named in test listings by the test's own name generator, not by the bytes of the case.
void PrintTo(const SpinCase& c, std::ostream* os) {
    *os << c.type << " " << c.rate << " " << c.rotation;
}

class Rotator : public ::testing::TestWithParam<SpinCase> {};

// 50 frames of 0.02 s: one second of turning.
TEST_P(Rotator, TurnsAboutItsOwnAxis) {
    const SpinCase& c = GetParam();
    std::string scene = std::string("objects:\n  - name: Prop\n    rotation: ") + c.rotation +
                        "\n    components:\n      - type: " + c.type +
                        "\n        SpeedForChange: " + std::to_string(c.rate) + "\n";
    TestGame g({{"Main", scene}});
    ASSERT_TRUE(g.ok());
    g.run(50);
    const Transform& t = g.obj("Prop")->transform();
    expectNear(t.forward(), c.forward);
    expectNear(t.up(), c.up);
}

// Left-handed, +Y up: +90 about Y takes forward to +X; +90 about X tips forward down.
INSTANTIATE_TEST_SUITE_P(Axes, Rotator,
                         ::testing::Values(
                             // The X-named rotator turns about Y and the Y-named one about X.
                             SpinCase{"RotatedObjectX", 90, "[0, 0, 0]", {1, 0, 0}, {0, 1, 0}},
                             SpinCase{"RotatedObjectY", 90, "[0, 0, 0]", {0, -1, 0}, {0, 0, 1}},
                             SpinCase{"RotatedObjectZ", 90, "[0, 0, 0]", {0, 0, 1}, {-1, 0, 0}},
                             SpinCase{"RotateObjects", 90, "[0, 0, 0]", {1, 0, 0}, {0, 1, 0}},
                             SpinCase{"RotateObjects", -90, "[0, 0, 0]", {-1, 0, 0}, {0, 1, 0}},
                             SpinCase{
                                 "RotatedObjectX", 0, "[0, 20, 0]", {0.342020f, 0, 0.939693f}, {0, 1, 0}},
                             // Own axes: a prop already turned to face +X tips about its own X (world -Z).
                             SpinCase{"RotatedObjectY", 90, "[0, 90, 0]", {0, -1, 0}, {1, 0, 0}},
                             SpinCase{"RotatedObjectZ", -90, "[0, 90, 0]", {1, 0, 0}, {0, 0, -1}}),
                         [](const auto& info) {
                             std::string n = info.param.type;
                             n += info.param.rate < 0 ? "_minus" + std::to_string(-info.param.rate)
                                                      : "_" + std::to_string(info.param.rate);
                             if (std::string(info.param.rotation) != "[0, 0, 0]") n += "_turned";
                             return n;
                         });

TEST(WheelRotation, RollsFiftyDegreesPerSecondAboutItsOwnZ) {
    TestGame g({{"Main", R"(objects:
  - name: Wheel
    rotation: [0, 90, 0]
    components:
      - type: WheelRotation
)"}});
    ASSERT_TRUE(g.ok());
    g.run(50);
    const Transform& t = g.obj("Wheel")->transform();
    // The axle (its own Z) still points along world +X; up has rolled 50 degrees.
    expectNear(t.forward(), {1, 0, 0});
    float a = glm::radians(50.0f);
    expectNear(t.up(), {0, std::cos(a), std::sin(a)});
}

TEST(AnimationTest, ButtonsFireAnim2ThenAnim1) {
    TestGame g({{"Main", R"(objects:
  - name: Clicker
    components:
      - type: Animator
      - type: AnimationTest
  - name: Bare
    components:
      - type: AnimationTest
      - type: Ball
)"}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    g.clearEvents();
    g.run(1, "0 call Clicker AnimationTest click\n0 call Clicker AnimationTest click2\n"
             "0 call Bare AnimationTest click\n0 call Bare AnimationTest click2");
    EXPECT_EQ(g.events(), (std::vector<std::string>{"anim: Clicker anim2", "anim: Clicker anim1"}));
}

} // namespace
} // namespace wf
