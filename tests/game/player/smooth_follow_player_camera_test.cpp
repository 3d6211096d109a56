/*
 * Checks the camera's easing in two layers. A table feeds SmoothFollowPlayerCamera::easeHeading
 * directly with headings and fractions, then whole scenes run the component for a few frames and
 * compare the camera's position, aim and yaw with values worked out by hand. The scenes share one
 * Hero, so the wanted heading is 10 and the wanted height 6 throughout.
 */
#include "game/player/smooth_follow_player_camera.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using wf::SmoothFollowPlayerCamera;
using wf::test::TestGame;

namespace {

struct HeadingCase {
    float current, wanted, fraction, expected;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside HeadingCase for
// failures to print readable values.
void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << c.current << " toward " << c.wanted << " by " << c.fraction;
}

class FollowHeading : public testing::TestWithParam<HeadingCase> {};

TEST_P(FollowHeading, EasesAlongTheShorterArc) {
    const HeadingCase c = GetParam();
    EXPECT_NEAR(SmoothFollowPlayerCamera::easeHeading(c.current, c.wanted, c.fraction), c.expected, 1e-3);
}

// Results are not wrapped: 350 toward 10 by half gives 360, not 0. In the last row 370 counts as
// 10, so the way to 5 is -5 and the result 365.
INSTANTIATE_TEST_SUITE_P(Arcs, FollowHeading,
                         testing::Values(
                             // 350 toward 10 goes up through 360 (+20), never back through 180 (-340).
                             HeadingCase{350, 10, 0.5f, 360}, HeadingCase{350, 10, 0.05f, 351},
                             // and 10 toward 350 goes down through 0.
                             HeadingCase{10, 350, 0.5f, 0},
                             // Exactly half a turn apart: always toward increasing yaw, from either side.
                             HeadingCase{0, 180, 0.5f, 90}, HeadingCase{180, 0, 0.5f, 270},
                             HeadingCase{190, 10, 0.1f, 208},
                             // A fraction of 1 or more snaps (the result may lie beyond 360); below 0 stays.
                             HeadingCase{200, 10, 1.2f, 370}, HeadingCase{200, 10, -0.5f, 200},
                             // Headings outside 0..360 (an earlier result) reduce the same way.
                             HeadingCase{370, 5, 1, 365}));

// The camera's own yaw and height are the starting values of the easing. Passing camY 6, which is
// Hero's 1 plus the default 5, leaves only the heading to change.
std::string followScene(float camYaw, float camY, const std::string& target = "Hero") {
    return "objects:\n"
           "  - name: Hero\n"
           "    position: [3, 1, 4]\n"
           "    rotation: [0, 10, 0]\n"
           "  - name: Cam\n"
           "    position: [0, " +
           std::to_string(camY) + ", 0]\n    rotation: [0, " + std::to_string(camYaw) +
           ", 0]\n"
           "    components:\n"
           "      - type: SmoothFollowPlayerCamera\n"
           "        target: " +
           target + "\n";
}

constexpr float kRad = 3.14159265358979f / 180.0f;

// One frame at the defaults (15 behind, 5 up, both dampings 3) at 0.02 s closes 6%.
void expectAfterOneFrame(TestGame& g, float heading, float height) {
    auto& t = g.obj("Cam")->transform();
    wf::Vec3 hero(3, 1, 4);
    // Only heading and height are eased; the horizontal distance is the full 15 after one frame.
    // At heading 0 the camera stands at z - 15, behind a target facing +z.
    EXPECT_NEAR(t.position().x, hero.x - std::sin(heading * kRad) * 15, 1e-3);
    EXPECT_NEAR(t.position().y, height, 1e-4);
    EXPECT_NEAR(t.position().z, hero.z - std::cos(heading * kRad) * 15, 1e-3);
    wf::Vec3 toHero = glm::normalize(hero - t.position());
    EXPECT_NEAR(glm::dot(t.forward(), toHero), 1, 1e-5);
    // The heading passed in may exceed 360, while the transform's yaw is compared in wrapped form.
    EXPECT_NEAR(t.eulerAngles().y, wf::wrap360(heading), 1e-2);
}

} // namespace

TEST(SmoothFollowPlayerCamera, StandsBehindAndLooksAtTheTarget) {
    // Heading 350 toward 10 and height 2 toward 6, one frame.
    TestGame g({{"Main", followScene(350, 2)}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    // Expects heading 351.2 and height 2.24.
    expectAfterOneFrame(g, 350 + 20 * 0.06f, 2 + 4 * 0.06f);
}

TEST(SmoothFollowPlayerCamera, HalfATurnAwayTurnsTowardIncreasingYaw) {
    TestGame g({{"Main", followScene(190, 6)}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    // 190 and 10 are exactly 180 apart, so the yaw rises to 200.8 instead of falling to 179.2.
    expectAfterOneFrame(g, 190 + 180 * 0.06f, 6);
}

TEST(SmoothFollowPlayerCamera, EasedHeadingIsReadBackNextFrame) {
    TestGame g({{"Main", followScene(350, 6)}});
    ASSERT_TRUE(g.ok());
    g.run(10);
    // Each frame leaves 0.94 of the gap, so ten frames leave about 10.77 of the 20 degrees: 10 -
    // 10.77 wraps to about 359.23.
    EXPECT_NEAR(g.obj("Cam")->transform().eulerAngles().y, wf::wrap360(10 - 20 * std::pow(0.94f, 10)), 1e-2);
}

TEST(SmoothFollowPlayerCamera, WithoutTargetNothingMoves) {
    // The tilde is YAML's null, so the target is written but names no object.
    TestGame g({{"Main", followScene(40, 2, "~")}});
    ASSERT_TRUE(g.ok());
    g.run(5);
    auto& t = g.obj("Cam")->transform();
    EXPECT_NEAR(glm::length(t.position() - wf::Vec3(0, 2, 0)), 0, 1e-6);
    EXPECT_NEAR(t.eulerAngles().y, 40, 1e-3);
}
