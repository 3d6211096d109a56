// The health bar's drawing: the tint table with its 8-bit wrap, the bar's slide, and that
// a start alone redraws nothing.
#include "game/combat/health_bar.h"
#include "game/combat/health_system.h"
#include "support/fixture.h"
#include "tests/game/combat/combat_scenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wf::test {
namespace {

struct TintCase {
    int health, maxHealth;
    int red, green; // 0..255
};

class HealthTint : public ::testing::TestWithParam<TintCase> {};

TEST_P(HealthTint, FollowsTheChannelFormulaWithItsWrap) {
    const TintCase& c = GetParam();
    Color t = HealthBar::tint(c.health, c.maxHealth);
    EXPECT_FLOAT_EQ(t.r, c.red / 255.0f);
    EXPECT_FLOAT_EQ(t.g, c.green / 255.0f);
    EXPECT_FLOAT_EQ(t.b, 0.0f);
    EXPECT_FLOAT_EQ(t.a, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HealthTint,
    ::testing::Values(
        // maxHealth 5, half 2: green at full, yellow at half, red at 0.
        TintCase{5, 5, 0, 255}, TintCase{4, 5, 85, 255}, TintCase{3, 5, 170, 255}, TintCase{2, 5, 255, 255},
        TintCase{1, 5, 255, 127}, TintCase{0, 5, 255, 0},
        // maxHealth 100, half 50: 99 gives red 5.1 truncated to 5.
        TintCase{99, 100, 5, 255}, TintCase{70, 100, 153, 255},
        // Below 0 the green channel wraps: -25.5 truncates to -25, whose low 8 bits are 231.
        TintCase{-5, 100, 255, 231}, TintCase{-8, 100, 255, 216},
        // Above full health the red channel wraps: -255 keeps 1 at 150, -510 keeps 2 at 200.
        TintCase{150, 100, 1, 255}, TintCase{200, 100, 2, 255}));

TEST(HealthTintChannel, TruncatesTowardZeroAndKeepsTheLowByte) {
    EXPECT_EQ(HealthBar::channel8(127.9f), 127);
    EXPECT_EQ(HealthBar::channel8(-0.9f), 0);
    EXPECT_EQ(HealthBar::channel8(-1.0f), 255);
    EXPECT_EQ(HealthBar::channel8(256.5f), 0);
}

TEST(HealthTintChannel, ValuesOutsideTheIntegerRangeStayDefined) {
    EXPECT_EQ(HealthBar::channel8(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(HealthBar::channel8(std::numeric_limits<float>::infinity()), 255);
    EXPECT_EQ(HealthBar::channel8(-std::numeric_limits<float>::infinity()), 0);
    // maxHealth 1 has a half of 0: health 0 divides 0 by 0.
    Color t = HealthBar::tint(0, 1);
    EXPECT_FLOAT_EQ(t.r, 1.0f);
    EXPECT_FLOAT_EQ(t.g, 0.0f);
}

class HealthBarDrawing : public ::testing::Test {
  protected:
    TestGame g{{{"Main", playerScene("HealthSystem", 100, 1)}, {"Lab_level2", kLabScene}}};
    HealthSystem& health() { return *g.comp<HealthSystem>("Player"); }
    Vec3 barPosition() { return g.obj("HealthBar")->transform().position(); }
    std::string label() { return g.comp<Text>("HealthLabel")->text; }
};

TEST_F(HealthBarDrawing, StartTakesTheExtentsAndFullHealthButRedrawsNothing) {
    ASSERT_TRUE(g.ok());
    g.run(2);
    EXPECT_EQ(health().currentHealth, 100);
    EXPECT_FLOAT_EQ(health().maxXValue, kBarStartX);
    EXPECT_FLOAT_EQ(health().minXValue, kBarStartX - kBarWidth);
    EXPECT_FLOAT_EQ(health().cachedY, kBarY);
    EXPECT_EQ(label(), "as drawn");
    EXPECT_FLOAT_EQ(g.comp<Image>("HealthBar")->color.g, 1.0f);
    EXPECT_FLOAT_EQ(g.comp<Image>("HealthBar")->color.r, 0.0f);
}

TEST_F(HealthBarDrawing, WritingHealthStoresItUnclampedAndRedraws) {
    ASSERT_TRUE(g.ok());
    g.run(1);
    g.obj("HealthBar")->transform().setPosition({300, 650, 7});
    health().Health(-5);
    EXPECT_EQ(health().Health(), -5);
    EXPECT_FALSE(health().onCD);
    EXPECT_EQ(label(), "Health: -5");
    // 100 + 200 * -5 / 100: left of the empty position; z goes to 0.
    EXPECT_FLOAT_EQ(health().currentXValue, 90.0f);
    EXPECT_EQ(barPosition(), Vec3(90, 650, 0));
    EXPECT_FLOAT_EQ(g.comp<Image>("HealthBar")->color.g, 231 / 255.0f);
}

TEST_F(HealthBarDrawing, FullAndEmptyHealthPutTheBarAtItsEnds) {
    ASSERT_TRUE(g.ok());
    g.run(1);
    health().Health(100);
    EXPECT_EQ(barPosition(), Vec3(300, 650, 0));
    health().Health(0);
    EXPECT_EQ(barPosition(), Vec3(100, 650, 0));
    EXPECT_EQ(label(), "Health: 0");
}

TEST(HealthBarFaults, AnUnsetBarRectangleAbandonsTheStartWithoutACrash) {
    // healthTransform left unset: a scene fault; the start stops before full health.
    std::string scene = playerScene("HealthSystem", 100, 1, "healthTransform: ~\nhealthText: ~");
    TestGame g({{"Main", scene}, {"Lab_level2", kLabScene}});
    ASSERT_TRUE(g.ok());
    g.run(3, "1 move Player 10 0 0");
    auto* h = g.comp<HealthSystem>("Player");
    EXPECT_EQ(h->currentHealth, 0);
    EXPECT_EQ(g.comp<Text>("BestLabel")->text, "-");
}

} // namespace
} // namespace wf::test
