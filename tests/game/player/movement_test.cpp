#include "game/player/movement.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <ostream>
#include <string>

using wf::test::TestGame;

namespace {

std::string roverScene(const std::string& rotation = "[0, 0, 0]", const std::string& scale = "[1, 1, 1]") {
    return "objects:\n"
           "  - name: Rover\n"
           "    rotation: " +
           rotation + "\n    scale: " + scale +
           "\n"
           "    components:\n"
           "      - type: Movement\n"
           "        speed: 10\n"
           "        rotateSpeed: 90\n";
}

void expectNear(const wf::Vec3& got, const wf::Vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

} // namespace

TEST(Movement, AxesAtRestNeitherMoveNorTurn) {
    TestGame g({{"Main", roverScene("[0, 30, 0]")}});
    ASSERT_TRUE(g.ok());
    g.run(20);
    auto& t = g.obj("Rover")->transform();
    expectNear(t.position(), {0, 0, 0});
    EXPECT_NEAR(t.eulerAngles().y, 30, 1e-3);
}

TEST(Movement, DrivesAlongOwnFacingIgnoringScale) {
    // Turned a quarter to the right and scaled up: forward is +x and the step stays in units.
    TestGame g({{"Main", roverScene("[0, 90, 0]", "[3, 3, 3]")}});
    ASSERT_TRUE(g.ok());
    // The step computed in frame k is applied by the physics step of frame k + 1.
    g.run(11, "0 axis Vertical 1\n10 axis Vertical 0\n");
    expectNear(g.obj("Rover")->transform().position(), {2, 0, 0});
}

TEST(Movement, TurnsAboutItsOwnUpAxis) {
    // Pitched forward: the yaw is about the rover's tilted up axis, not the world's.
    TestGame g({{"Main", roverScene("[30, 0, 0]")}});
    ASSERT_TRUE(g.ok());
    auto& t = g.obj("Rover")->transform();
    wf::Vec3 upBefore = t.up();
    g.run(51, "0 axis Horizontal 1\n50 axis Horizontal 0\n");
    expectNear(t.up(), upBefore);
    // A quarter turn about the tilted up axis brings forward onto the old right axis.
    expectNear(t.forward(), {1, 0, 0});
}

TEST(Movement, LatestFrameStepIsAppliedAtTheNextPhysicsStep) {
    TestGame g({{"Main", roverScene()}});
    ASSERT_TRUE(g.ok());
    // The axis is released at the start of frame 1, but frame 1's physics step runs
    // before its per-frame work and still applies frame 0's step.
    g.run(2, "0 axis Vertical 1\n1 axis Vertical 0\n");
    expectNear(g.obj("Rover")->transform().position(), {0, 0, 0.2f});
    g.run(5);
    expectNear(g.obj("Rover")->transform().position(), {0, 0, 0.2f});
}

struct RateCase {
    double dt;
    float unitsPerSecond;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "frames of " << c.dt << " s";
}

class MovementRate : public testing::TestWithParam<RateCase> {};

TEST_P(MovementRate, DistancePerSecondFollowsPhysicsStepsPerFrame) {
    // Physics steps every 0.02 s; frames of 0.01, 0.02 and 0.04 s give half, one and two
    // physics steps per frame, while the step value is speed x the frame's delta time.
    const RateCase c = GetParam();
    TestGame g({{"Main", roverScene()}}, "fixedTimestep: 0.02");
    ASSERT_TRUE(g.ok());
    int perSecond = static_cast<int>(1.0 / c.dt + 0.5);
    g.run(perSecond / 5, "0 axis Vertical 1\n", c.dt);
    float z0 = g.obj("Rover")->transform().position().z;
    g.run(perSecond, "", c.dt);
    EXPECT_NEAR(g.obj("Rover")->transform().position().z - z0, c.unitsPerSecond, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MovementRate,
                         testing::Values(RateCase{0.01, 5}, RateCase{0.02, 10}, RateCase{0.04, 20}));
