// The carry-all components: one button takes every active "PickableObject" object and
// drops them all again. Both classes behave the same, so every case runs for each.
#include "game/interaction/object_pickup_drop.h"
#include "support/fixture.h"
#include "tests/game/interaction/carry_support.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::expectNear;

// Three active tagged boxes (one far off, one a child of a shelf) and one inactive, or
// none; always one box with a numbered tag, which is not the carry-all's.
std::string scene(const std::string& type, bool withBoxes = true) {
    // `type` becomes the player's component type, which lets one scene serve both classes. The
    // button starts inactive, and the radius 1 player at the origin touches neither trigger at x =
    // 10 or x = -10. BoxB and BoxC have no collider, so they can be taken only by their tag, not
    // by contact.
    std::string s = R"(objects:
  - name: Player
    id: player
    components:
      - type: SphereCollider
        radius: 1
      - type: )" + type +
                    R"(
        playerRightHand: hand
        dropofpoint: dropPoint
        pickUpbtn: btn
    children:
      - name: RightHand
        id: hand
        position: [0, 0.5, 0]
  - name: DropPoint
    id: dropPoint
    position: [-20, 0, 0]
  - name: Button
    id: btn
    active: false
  - name: Other
    id: other
    tag: PickableObject1
    position: [-10, 0, 0]
    components:
      - type: BoxCollider
        isTrigger: true
)";
    // The text above ends inside the top-level object list, so these entries continue it and must
    // keep its two-space indent.
    if (withBoxes)
        s += R"(  - name: BoxA
    id: boxA
    tag: PickableObject
    position: [10, 0, 0]
    components:
      - type: BoxCollider
        isTrigger: true
  - name: BoxB
    id: boxB
    tag: PickableObject
    position: [500, 0, 0]
  - name: Shelf
    position: [0, 0, 80]
    children:
      - name: BoxC
        id: boxC
        tag: PickableObject
  - name: BoxD
    id: boxD
    tag: PickableObject
    active: false
    position: [60, 0, 0]
)";
    return s;
}

// The parameter is the component's type name, used to write the scene, to look the component up
// and to address the calls. Each test calls start() itself, since the scene depends on whether it
// wants boxes.
class CarryAllTest : public ::testing::TestWithParam<std::string> {
  protected:
    void start(bool withBoxes = true) {
        g.reset(new test::TestGame({{"Main", scene(GetParam(), withBoxes)}}));
        ASSERT_TRUE(g->ok());
        g->run(1);
    }
    // The lookup goes by name and the cast to the shared CarryAll type, so the tests need not know
    // which class they are running; a component of another type would give null.
    CarryAll* carrier() { return dynamic_cast<CarryAll*>(o("player")->getComponent(GetParam())); }
    GameObject* o(const std::string& id) { return g->obj(id); }
    GameObject* parentOf(const std::string& id) {
        Transform* p = o(id)->transform().parent();
        return p ? &p->gameObject() : nullptr;
    }
    void press() { g->run(1, "0 call player " + GetParam() + " PickUpObject"); }
    void walkTo(float x) { g->run(2, "0 move player " + std::to_string(x) + " 0 0"); }
    // Reads the list through the component's field description and returns it as JSON text of
    // object ids, so comparisons also cover the order. An empty list is "[]".
    std::string picked() { return carrier()->type().field("pickedObjects")->dump(*carrier()).dump(); }
    std::unique_ptr<test::TestGame> g;
};

TEST_P(CarryAllTest, OnlyAPickableObjectContactShowsTheButtonAndLeavingKeepsIt) {
    start();
    walkTo(-10); // a numbered tag is a different tag
    EXPECT_FALSE(o("btn")->activeSelf());
    walkTo(10);
    EXPECT_TRUE(o("btn")->activeSelf());
    // Nothing hides the button when contact ends; only the drop does.
    walkTo(0);
    EXPECT_TRUE(o("btn")->activeSelf());
}

TEST_P(CarryAllTest, OnePressTakesEveryActiveTaggedObjectTheNextDropsThemAll) {
    start();
    // A press is refused while the button is hidden, so contact with BoxA has to come first.
    walkTo(10);
    press();
    EXPECT_TRUE(carrier()->iHaveSomething);
    // The ids come in scene order. BoxC is found although it is nested under the shelf, and the
    // inactive BoxD is left out.
    EXPECT_EQ(picked(), R"(["boxA","boxB","boxC"])");
    for (const char* id : {"boxA", "boxB", "boxC"}) {
        EXPECT_EQ(parentOf(id), o("hand")) << id;
        // The player's x = 10 plus the hand's offset of 0.5 in y; all three boxes share that one
        // point.
        expectNear(o(id)->transform().position(), Vec3(10, 0.5, 0));
    }
    EXPECT_EQ(parentOf("boxD"), nullptr);

    press();
    EXPECT_FALSE(carrier()->iHaveSomething);
    EXPECT_EQ(picked(), "[]");
    EXPECT_FALSE(o("btn")->activeSelf());
    for (const char* id : {"boxA", "boxB", "boxC"}) {
        // BoxC is not handed back to the shelf: a dropped object ends up at the top level.
        EXPECT_EQ(parentOf(id), nullptr) << id;
        expectNear(o(id)->transform().position(), Vec3(-20, 0, 0));
    }
    expectNear(o("boxD")->transform().position(), Vec3(60, 0, 0));
}

TEST_P(CarryAllTest, DroppedObjectsAreTakenAgainAndInactiveOnesNever) {
    start();
    walkTo(10);
    press();
    press();
    walkTo(50); // far from every box
    // The drop hid the button and no trigger is near x = 50, so the test shows it by hand to make
    // the press count.
    o("btn")->setActive(true);
    press();
    EXPECT_EQ(picked(), R"(["boxA","boxB","boxC"])");
    expectNear(o("boxA")->transform().position(), Vec3(50, 0.5, 0));
    EXPECT_FALSE(o("boxD")->activeSelf());
    EXPECT_EQ(parentOf("boxD"), nullptr);
}

TEST_P(CarryAllTest, WithNothingToTakeThePressStillRaisesTheFlag) {
    start(false);
    o("btn")->setActive(true);
    press();
    EXPECT_TRUE(carrier()->iHaveSomething);
    EXPECT_EQ(picked(), "[]");
    press();
    EXPECT_FALSE(carrier()->iHaveSomething);
    EXPECT_FALSE(o("btn")->activeSelf());
}

TEST_P(CarryAllTest, PressWhileTheButtonIsHiddenRefuses) {
    start();
    g->clearEvents();
    press();
    // The whole event list is compared, so the refusal must be the only thing logged.
    EXPECT_EQ(g->events(), std::vector<std::string>{"log: I cannot pick up anything."});
    EXPECT_FALSE(carrier()->iHaveSomething);
    EXPECT_EQ(picked(), "[]");
    EXPECT_EQ(parentOf("boxA"), nullptr);
}

// The parameter also serves as the test name's suffix, which GoogleTest limits to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(BothClasses, CarryAllTest,
                         ::testing::Values("ObjectPickupDrop", "RatkillerPickupDrop"),
                         [](const auto& info) { return info.param; });

// Both classes convert to CarryAll, so this checks that neither the lookup by name nor the one by
// type mistakes a RatkillerPickupDrop for its sibling.
TEST(CarryAllTypes, TheTwoClassesDoNotAnswerToEachOthersName) {
    test::TestGame g({{"Main", scene("RatkillerPickupDrop")}});
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(g.obj("player")->getComponent("ObjectPickupDrop"), nullptr);
    EXPECT_EQ(g.comp<ObjectPickupDrop>("player"), nullptr);
    EXPECT_NE(g.comp<RatkillerPickupDrop>("player"), nullptr);
}

} // namespace
} // namespace wf
