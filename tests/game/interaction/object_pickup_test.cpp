// The five-slot button carrier: buttons shown by contact, the slot's object replaced by
// every contact, pick-up and drop through the same button, and the shared flag.
#include "game/interaction/object_pickup.h"
#include "support/fixture.h"
#include "tests/game/interaction/carry_support.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::expectNear;

// Box1 and Box2 lie at x = 10 and x = 20; OldBox is slot 2's object as the scene sets it.
const char* kScene = R"(objects:
  - name: Player
    id: player
    components:
      - type: SphereCollider
        radius: 1
      - type: ObjectPickup
        PickupObj2: oldBox
        playerRightHand: hand
        dropofpoint: dropPoint
        pickUpbtn1: btn1
        pickUpbtn2: btn2
        pickUpbtn3: btn3
        pickUpbtn4: btn4
        pickUpbtn5: btn5
    children:
      - name: RightHand
        id: hand
        position: [0, 0.5, 0]
  - name: Box1
    id: box1
    tag: PickableObject1
    position: [10, 0, 0]
    components:
      - type: BoxCollider
        isTrigger: true
  - name: Box2
    id: box2
    tag: PickableObject2
    position: [20, 0, 0]
    rotation: [0, 30, 0]
    scale: [0.5, 0.5, 0.5]
    components:
      - type: BoxCollider
        isTrigger: true
  - name: OldBox
    id: oldBox
    position: [0, 0, 40]
  - name: DropPoint
    id: dropPoint
    position: [30, 0, 0]
  - name: Btn1
    id: btn1
  - name: Btn2
    id: btn2
  - name: Btn3
    id: btn3
  - name: Btn4
    id: btn4
  - name: Btn5
    id: btn5
)";

// GoogleTest builds a new fixture for each test, so every case has its own game. The step in SetUp
// lets the carrier start, which hides the buttons before a test looks at them.
class ButtonCarrier : public ::testing::Test {
  protected:
    test::TestGame g{{{"Main", kScene}}};
    ObjectPickup* carrier() { return g.comp<ObjectPickup>("player"); }
    GameObject* o(const std::string& id) { return g.obj(id); }
    bool shown(const std::string& id) { return o(id)->activeSelf(); }
    GameObject* parentOf(const std::string& id) {
        Transform* p = o(id)->transform().parent();
        return p ? &p->gameObject() : nullptr;
    }
    // Pick-up and drop go through the same PickUpObjectN call; the carrier's flag decides which of
    // the two happens.
    void press(int n) { g.run(1, "0 call player ObjectPickup PickUpObject" + std::to_string(n)); }
    void walkTo(float x) { g.run(2, "0 move player " + std::to_string(x) + " 0 0"); }
    void SetUp() override {
        ASSERT_TRUE(g.ok());
        g.run(1);
    }
};

// The scene leaves all five buttons active, so finding them hidden is the component's work.
TEST_F(ButtonCarrier, StartHidesAllFiveButtons) {
    for (const char* b : {"btn1", "btn2", "btn3", "btn4", "btn5"})
        EXPECT_FALSE(shown(b)) << b;
}

TEST_F(ButtonCarrier, ContactShowsTheSlotsButtonAndTheButtonPicksUpThenDrops) {
    walkTo(20);
    EXPECT_TRUE(shown("btn2"));
    EXPECT_FALSE(shown("btn1"));
    // The array counts from zero, so index 1 is slot 2.
    EXPECT_EQ(carrier()->PickupObj[1].get(), o("box2"));

    press(2);
    EXPECT_EQ(parentOf("box2"), o("hand"));
    // The player's x = 20 plus the hand's offset of 0.5 in y.
    expectNear(o("box2")->transform().position(), Vec3(20, 0.5, 0));
    // The box was half size in the scene; being picked up sets its local scale to 1 but leaves its
    // 30 degree turn alone.
    expectNear(o("box2")->transform().localScale(), Vec3(1));
    EXPECT_NEAR(o("box2")->transform().eulerAngles().y, 30, 0.01);
    EXPECT_TRUE(carrier()->iHaveSomething);
    EXPECT_TRUE(shown("btn2")); // now the drop button

    press(2);
    EXPECT_EQ(parentOf("box2"), nullptr);
    expectNear(o("box2")->transform().position(), Vec3(30, 0, 0));
    EXPECT_FALSE(carrier()->iHaveSomething);
    EXPECT_FALSE(shown("btn2"));
    // Neither press took the refusing path, not even the one that dropped.
    EXPECT_FALSE(g.has("log: Iconnot pick up Anything"));
}

TEST_F(ButtonCarrier, EndOfContactHidesTheButtonButKeepsTheObject) {
    walkTo(20);
    walkTo(0);
    EXPECT_FALSE(shown("btn2"));
    EXPECT_EQ(carrier()->PickupObj[1].get(), o("box2"));
}

TEST_F(ButtonCarrier, ContactReplacesTheObjectTheSceneSet) {
    // Start leaves the object named by the scene in place; only contact overwrites it.
    EXPECT_EQ(carrier()->PickupObj[1].get(), o("oldBox"));
    walkTo(20);
    EXPECT_EQ(carrier()->PickupObj[1].get(), o("box2"));
    // The move puts the player at x = 20 without touching Box1 on the way, so slot 1 stays empty.
    EXPECT_EQ(carrier()->PickupObj[0].get(), nullptr);
}

// The flag says only that something is carried, not which slot it came from. With Box1 in hand,
// pressing button 2 therefore takes the drop path for slot 2: Box2 goes to the drop point without
// ever being held, and the flag falls while Box1 is still in the hand.
TEST_F(ButtonCarrier, PressWhileCarryingDropsThatSlotsObjectNotTheOneInHand) {
    walkTo(10);
    press(1);
    ASSERT_EQ(parentOf("box1"), o("hand"));
    walkTo(20);
    EXPECT_TRUE(shown("btn2"));
    press(2);
    expectNear(o("box2")->transform().position(), Vec3(30, 0, 0));
    EXPECT_FALSE(carrier()->iHaveSomething);
    EXPECT_FALSE(shown("btn2"));
    EXPECT_EQ(parentOf("box1"), o("hand"));
}

// The scene gives slot 3 no object and no trigger carries its tag, so the press finds the slot
// empty with the flag down.
TEST_F(ButtonCarrier, EmptySlotRefusesWithItsLineAndChangesNothing) {
    g.clearEvents();
    press(3);
    EXPECT_EQ(g.events(), std::vector<std::string>{"log: Iconnot pick up Anything"});
    EXPECT_FALSE(carrier()->iHaveSomething);
    EXPECT_FALSE(shown("btn3"));
}

} // namespace
} // namespace wf
