// Carrying in the bundled game: a tap picks up only within reach, and things set down at the
// stand stand side by side, while a drop elsewhere puts the thing on the ground ahead.
#include "game/interaction/drop_shelf.h"
#include "game/interaction/pick_item.h"
#include "support/fixture.h"
#include "tests/game/interaction/carry_support.h"

#include <gtest/gtest.h>

#include <string>

namespace wf {
namespace {

using test::expectNear;
using test::TestGame;

std::string item(int n, int x, const std::string& reach) {
    std::string s = std::to_string(n);
    return "  - name: Item" + s + "\n    id: item" + s + "\n    tag: PickableObject" + s +
           "\n    position: [" + std::to_string(x) +
           ", 0.5, 0]\n    components:\n      - {type: AudioSource}\n      - {type: TapObject" + s +
           ", objectPick: player" + reach + "}\n";
}

// The player at the origin facing +z; three things at x = 2, 6 and 10; the stand at z = 30.
std::string shelfScene(const std::string& reach = ", reach: 3, farHint: hint") {
    return R"(objects:
  - name: Player
    id: player
    tag: Player
    components:
      - type: PickItem
        playerRightHand: hand
        RightHandTerget: hand
        dropofpoint: dropSpot
        PickupObj1: item1
        PickupObj2: item2
        PickupObj3: item3
    children:
      - {name: Hand, id: hand, position: [0.7, 0, 0.5]}
  - name: Stand
    id: stand
    position: [0, 0, 30]
    components:
      - {type: DropShelf, spot: dropSpot, tags: [PickableObject1, PickableObject2, PickableObject3], spacing: 1.5, columns: 2}
    children:
      - {name: DropSpot, id: dropSpot, position: [0, 0.8, 0]}
  - {name: Hint, id: hint, active: false}
)" + item(1, 2, reach) +
           item(2, 6, reach) + item(3, 10, reach);
}

TEST(CarryReach, ATapFromTooFarShowsTheHintAndPicksNothingUp) {
    TestGame g({{"Main", shelfScene()}});
    ASSERT_TRUE(g.ok()) << g.faults()[0].message;
    g.run(3, "1 call item2 TapObject2 OnTap\n");
    EXPECT_FALSE(g.comp<PickItem>("player")->iHaveSomething);
    EXPECT_EQ(g.obj("item2")->transform().parent(), nullptr);
    EXPECT_TRUE(g.obj("hint")->activeSelf());
    g.run(110);
    EXPECT_FALSE(g.obj("hint")->activeSelf());
    // Within reach it is picked up.
    g.run(2, "0 call item1 TapObject1 OnTap\n");
    EXPECT_TRUE(g.comp<PickItem>("player")->iHaveSomething);
    EXPECT_EQ(g.obj("item1")->transform().parent(), &g.obj("hand")->transform());
}

TEST(CarryReach, ReachZeroKeepsTheUnlimitedTap) {
    TestGame g({{"Main", shelfScene("")}});
    ASSERT_TRUE(g.ok());
    g.run(2, "1 call item3 TapObject3 OnTap\n");
    EXPECT_EQ(g.obj("item3")->transform().parent(), &g.obj("hand")->transform());
}

TEST(DropShelf, ThingsSetDownAtTheStandStandSideBySide) {
    TestGame g({{"Main", shelfScene("")}});
    ASSERT_TRUE(g.ok());
    // Each in turn: picked up, carried to the stand, dropped.
    std::string script;
    for (int n = 1; n <= 3; ++n) {
        int f = 1 + (n - 1) * 6;
        script += std::to_string(f) + " move player 0 1 0\n" + std::to_string(f + 1) + " call item" +
                  std::to_string(n) + " TapObject" + std::to_string(n) + " OnTap\n" + std::to_string(f + 2) +
                  " move player 0 1 29\n" + std::to_string(f + 4) + " call player PickItem DropItem" +
                  std::to_string(n) + "\n";
    }
    g.run(22, script);
    EXPECT_TRUE(g.comp<DropShelf>("stand")->atStand);
    // Two columns 1.5 apart, two rows 1.5 apart, on the stand's height.
    expectNear(g.obj("item1")->transform().position(), Vec3(-0.75f, 0.8f, 29.25f));
    expectNear(g.obj("item2")->transform().position(), Vec3(0.75f, 0.8f, 29.25f));
    expectNear(g.obj("item3")->transform().position(), Vec3(-0.75f, 0.8f, 30.75f));
}

TEST(DropShelf, ADropAwayFromTheStandLandsOnTheGroundAhead) {
    TestGame g({{"Main", shelfScene("")}});
    ASSERT_TRUE(g.ok());
    g.run(8, "1 call item1 TapObject1 OnTap\n2 move player 4 1 10\n5 call player PickItem DropItem1\n");
    EXPECT_FALSE(g.comp<DropShelf>("stand")->atStand);
    expectNear(g.obj("item1")->transform().position(), Vec3(4, 0.5f, 11.6f));
}

} // namespace
} // namespace wf
