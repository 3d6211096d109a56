// The spinning collectibles: the class counter each one raises, whether it removes itself,
// the "entered" line, the spin about the own up axis, and that only the player counts.
#include "game/combat/collectibles.h"
#include "game/combat/drag.h"
#include "game/combat/health_system_lw.h"
#include "tests/game/combat/enemy_test_support.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::framesOf;
using test::TestGame;

// The coin the visiting player walks into.
constexpr const char* kCoin = R"(  - name: Coin
    id: coin
    rotation: {rotation}
    components:
      - type: SphereCollider
        radius: 1
        isTrigger: true
      - type: {type}
        SpeedForChange: {speed}
)";

std::string pickupScene(const std::string& type, const std::string& tag = "Player", int speed = 0,
                        const std::string& rotation = "[0, 0, 0]") {
    return test::fill(test::visitorScene(kCoin, tag),
                      {{"type", type}, {"speed", std::to_string(speed)}, {"rotation", rotation}});
}

// Three visits: in at frames 2, 8 and 14.
constexpr const char* kThreeVisits = "2 move player 0 0 0\n5 move player 0 0 -20\n8 move player 0 0 0\n"
                                     "11 move player 0 0 -20\n14 move player 0 0 0\n";

struct PickupCase {
    const char* type;
    int dragGain;
    int healthLwGain;
    bool removed;
};

void PrintTo(const PickupCase& c, std::ostream* os) {
    *os << c.type;
}

class CollectiblePickup : public ::testing::TestWithParam<PickupCase> {};

TEST_P(CollectiblePickup, RaisesItsCounterAndIsRemovedOrStays) {
    const PickupCase& c = GetParam();
    TestGame g({{"Main", pickupScene(c.type)}});
    g.run(20, kThreeVisits);
    if (c.removed) {
        // Removed at the end of the frame of the first touch: one entry only.
        EXPECT_EQ(framesOf(g, "log: entered"), std::vector<int>{2});
        EXPECT_EQ(framesOf(g, "destroy: Coin"), std::vector<int>{2});
        EXPECT_EQ(g.obj("coin"), nullptr);
    } else {
        EXPECT_EQ(framesOf(g, "log: entered"), (std::vector<int>{2, 8, 14}));
        EXPECT_NE(g.obj("coin"), nullptr);
    }
    const int entries = c.removed ? 1 : 3;
    EXPECT_EQ(drag::points(), c.dragGain * entries);
    EXPECT_EQ(HealthSystemLW::points(), c.healthLwGain * entries);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CollectiblePickup,
                         ::testing::Values(PickupCase{"coinpickup3", 0, 30, false},
                                           PickupCase{"coinpickup5", 50, 0, true},
                                           PickupCase{"coinpickup7", 70, 0, true}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(CollectiblePickup, OnlyThePlayerCounts) {
    for (const char* type : {"coinpickup3", "coinpickup5", "coinpickup7"}) {
        for (const char* tag : {"Enemy", "Bullet", "player"}) {
            TestGame g({{"Main", pickupScene(type, tag)}});
            g.run(20, kThreeVisits);
            EXPECT_FALSE(g.has("log: entered")) << type << " " << tag;
            EXPECT_NE(g.obj("coin"), nullptr) << type << " " << tag;
            EXPECT_EQ(drag::points() + HealthSystemLW::points(), 0) << type << " " << tag;
        }
    }
}

TEST(CollectiblePickup, CountersAddUpAcrossCollectibles) {
    TestGame g({{"Main", test::visitorScene(R"(  - name: A
    position: [0, 0, 0]
    components:
      - type: SphereCollider
        isTrigger: true
      - type: coinpickup5
  - name: B
    position: [5, 0, 0]
    components:
      - type: SphereCollider
        isTrigger: true
      - type: coinpickup7
)")}});
    drag::points() = 1000;
    g.run(6, "1 move player 0 0 0\n3 move player 5 0 0\n");
    EXPECT_EQ(drag::points(), 1120);
}

struct SpinCase {
    int speed;
    const char* rotation; // starting pose
    float yawAfterOneSecond;
};

class CollectibleSpin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(CollectibleSpin, TurnsAboutItsOwnUpAxisBySpeedForChangeDegreesPerSecond) {
    const SpinCase& c = GetParam();
    TestGame g({{"Main", pickupScene("coinpickup5", "Player", c.speed, c.rotation)}});
    g.run(50);
    EXPECT_NEAR(test::yawOf(g.obj("coin")), c.yawAfterOneSecond, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rates, CollectibleSpin,
                         ::testing::Values(SpinCase{90, "[0, 0, 0]", 90}, SpinCase{-90, "[0, 0, 0]", 270},
                                           SpinCase{0, "[0, 30, 0]", 30}, SpinCase{45, "[0, 30, 0]", 75}));

TEST(CollectibleSpin, TiltedCollectibleSpinsAboutItsOwnTiltedAxis) {
    // Rolled 90 degrees about Z, its own up axis points along -X: spinning keeps that axis.
    TestGame g({{"Main", pickupScene("coinpickup3", "Player", 90, "[0, 0, 90]")}});
    g.run(50);
    Transform& t = g.obj("coin")->transform();
    EXPECT_LT(glm::length(t.up() - Vec3(-1, 0, 0)), 1e-4f);
    // A quarter turn about it takes the forward axis from +Z to +Y.
    EXPECT_LT(glm::length(t.forward() - Vec3(0, 1, 0)), 1e-3f);
}

} // namespace
} // namespace wf
