// The 35-slot carry component: pick-up and drop of both slot kinds, the shared carrying
// flag, the contact cues of the slot table, and the taps that reach it through TapObjectN.
#include "game/interaction/pick_item.h"
#include "support/fixture.h"
#include "tests/game/interaction/carry_support.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace wf {
namespace {

using test::expectNear;

// The carriable object of slot n, with its receiver, sound, indicator, arrow, highlight and
// drop button. Objects lie at x = 10 n, rotated 30 degrees and half size.
std::string slotObjects(int n) {
    // Indicator and arrow start active and the drop button inactive, so each change a pick-up
    // makes to them can be seen. Slot 3's crate, for example, lies at (30, 0, 20). The ids have to
    // match those written by slotFields.
    std::string s = std::to_string(n);
    std::string x = std::to_string(10 * n);
    return "  - name: Crate" + s + "\n    id: crate" + s + "\n    position: [" + x +
           ", 0, 20]\n    rotation: [0, 30, 0]\n    scale: [0.5, 0.5, 0.5]\n"
           "    components:\n      - type: AudioSource\n        clip: pick" +
           s + ".wav\n      - type: TapObject" + s + "\n        objectPick: player\n" + "  - name: Ind" + s +
           "\n    id: ind" + s + "\n  - name: Arrow" + s + "\n    id: arrow" + s +
           "\n    components:\n      - type: Animator\n" + "  - name: HL" + s + "\n    id: hl" + s +
           "\n    components:\n      - type: Animator\n" + "  - name: Drop" + s + "Btn\n    id: drop" + s +
           "\n    active: false\n";
}

// The eight-space indent places these lines among the fields of the PickItem component, where
// carryScene inserts them.
std::string slotFields(int n) {
    std::string s = std::to_string(n);
    return "        PickupObj" + s + ": crate" + s + "\n        Pickobjindicator" + s + ": ind" + s +
           "\n        Arrow" + s + ": arrow" + s + "\n        Highlightobj" + s + ": hl" + s +
           "\n        DropItem" + s + "_btn: drop" + s + "\n";
}

// A player whose right hand is turned and doubled, and whose second hand is plain; slots
// 3, 5 and 9 have objects; slot 2's receiver sits on an object that is no slot's.
std::string carryScene(std::initializer_list<int> slots = {3, 5, 9}) {
    // Each slot contributes text in two places: its fields inside the player's component and its
    // objects at the end of the scene. They are gathered separately because the player's children
    // stand between them.
    std::string fields, objects;
    for (int n : slots) {
        fields += slotFields(n);
        objects += slotObjects(n);
    }
    return R"(objects:
  - name: Player
    id: player
    position: [0, 0, 5]
    components:
      - type: PickItem
        playerRightHand: hand
        RightHandTerget: handB
        dropofpoint: dropPoint
)" + fields +
           R"(    children:
      - name: RightHand
        id: hand
        position: [0, 1, 0]
        rotation: [0, 90, 0]
        scale: [2, 2, 2]
      - name: LeftHand
        id: handB
        position: [-1, 1, 0]
  - name: DropPoint
    id: dropPoint
    position: [-4, 0.5, 3]
  - name: Stray
    id: stray
    components:
      - type: TapObject2
        objectPick: player
      - type: TapObject1
        objectPick: player
)" + objects;
}

// Each test starts one step into the game with an empty event list, so an exact comparison of
// events covers only what the test itself caused.
class Carrying : public ::testing::Test {
  protected:
    test::TestGame g{{{"Main", carryScene()}}};
    PickItem* pick() { return g.comp<PickItem>("player"); }
    GameObject* o(const std::string& id) { return g.obj(id); }
    // Gives an empty string for an object at the top level, so a dropped crate compares equal to
    // "".
    std::string parentOf(const std::string& id) {
        Transform* p = o(id)->transform().parent();
        return p ? p->gameObject().id : "";
    }
    // The tap goes to the crate's own receiver, which passes it to the player's PickItem through
    // `objectPick`.
    void tap(int n) {
        g.run(1, "0 call crate" + std::to_string(n) + " TapObject" + std::to_string(n) + " OnTap");
    }
    void SetUp() override {
        ASSERT_TRUE(g.ok());
        g.run(1);
        g.clearEvents();
    }
};

TEST_F(Carrying, TapOnHandSlotPicksUpIntoRightHandAndShowsItsButton) {
    tap(3);
    EXPECT_EQ(parentOf("crate3"), "hand");
    expectNear(o("crate3")->transform().position(), o("hand")->transform().position());
    // Local scale 1 under a hand of scale 2 makes the crate twice full size in the world.
    expectNear(o("crate3")->transform().localScale(), Vec3(1));
    // The hand is turned 90 degrees, yet the crate keeps the 30 degrees it had in the world: the
    // pick-up moves and rescales it but does not turn it.
    EXPECT_NEAR(o("crate3")->transform().eulerAngles().y, 30, 0.01);
    EXPECT_TRUE(pick()->iHaveSomething);
    EXPECT_TRUE(o("drop3")->activeSelf());
    EXPECT_FALSE(o("arrow3")->activeSelf());
    EXPECT_FALSE(o("ind3")->activeSelf());
    // The sound plays during the pick-up, before the receiver's line.
    EXPECT_EQ(g.events(), (std::vector<std::string>{"audio: Crate3 pick3.wav", "log: Tapped: Crate3"}));
}

// For a hand slot the receiver never drops. The second tap only lowers the flag, so the crate
// stays in the hand with its drop button showing and no sound plays.
TEST_F(Carrying, SecondTapOnHandSlotOnlyLowersTheFlag) {
    tap(3);
    g.clearEvents();
    tap(3);
    EXPECT_FALSE(pick()->iHaveSomething);
    EXPECT_EQ(parentOf("crate3"), "hand");
    EXPECT_TRUE(o("drop3")->activeSelf());
    EXPECT_EQ(g.events(), std::vector<std::string>{"log: Tapped: Crate3"});
}

TEST_F(Carrying, HandHoldsTwoObjectsAndEachDropButtonDropsOnlyItsOwn) {
    tap(3);
    // With the flag still up, the tap on slot 5 would not pick anything up; this tap lowers it
    // while crate 3 stays in the hand.
    tap(3);
    tap(5);
    EXPECT_EQ(parentOf("crate3"), "hand");
    EXPECT_EQ(parentOf("crate5"), "hand");
    EXPECT_TRUE(o("drop3")->activeSelf());
    EXPECT_TRUE(o("drop5")->activeSelf());
    EXPECT_TRUE(pick()->iHaveSomething);

    g.run(1, "0 call player PickItem DropItem3");
    EXPECT_EQ(parentOf("crate3"), "");
    expectNear(o("crate3")->transform().position(), Vec3(-4, 0.5, 3));
    // One flag serves all slots, so dropping crate 3 lowers it although crate 5 is still held.
    EXPECT_FALSE(pick()->iHaveSomething);
    EXPECT_FALSE(o("drop3")->activeSelf());
    EXPECT_EQ(parentOf("crate5"), "hand");
    EXPECT_TRUE(o("drop5")->activeSelf());
}

TEST_F(Carrying, DroppedObjectKeepsTheRotationAndSizeItHadInTheHand) {
    tap(3);
    o("player")->transform().setEulerAngles(Vec3(0, 45, 0)); // the hand turns with the player
    g.run(1, "0 call player PickItem DropItem3");
    expectNear(o("crate3")->transform().position(), Vec3(-4, 0.5, 3));
    // The 30 degrees from the scene plus the 45 the player turned while carrying.
    EXPECT_NEAR(o("crate3")->transform().eulerAngles().y, 75, 0.01);
    // In the hand the local scale was 1 under a parent of scale 2. Unparenting keeps the world
    // size, so the top-level crate now has a local scale of 2.
    expectNear(o("crate3")->transform().localScale(), Vec3(2));
}

TEST_F(Carrying, TapToDropSlotGoesToSecondHandAndSecondTapDropsIt) {
    tap(9);
    EXPECT_EQ(parentOf("crate9"), "handB");
    expectNear(o("crate9")->transform().position(), o("handB")->transform().position());
    // This kind of slot is dropped by a second tap, so its drop button is never brought up.
    EXPECT_FALSE(o("drop9")->activeSelf());
    EXPECT_FALSE(o("arrow9")->activeSelf());
    EXPECT_FALSE(o("ind9")->activeSelf());
    EXPECT_TRUE(pick()->iHaveSomething);
    tap(9);
    EXPECT_EQ(parentOf("crate9"), "");
    expectNear(o("crate9")->transform().position(), Vec3(-4, 0.5, 3));
    EXPECT_FALSE(pick()->iHaveSomething);
}

TEST_F(Carrying, TapOnTapToDropSlotWhileCarryingDropsThatSlotsObject) {
    tap(3);
    // Crate 3 has raised the shared flag, so this tap takes slot 9's drop path. Crate 9 goes from
    // (90, 0, 20) straight to the drop point without passing through a hand.
    tap(9); // slot 9's object still lies in the level
    expectNear(o("crate9")->transform().position(), Vec3(-4, 0.5, 3));
    // A drop sets only the position; the rotation is still the scene's.
    EXPECT_NEAR(o("crate9")->transform().eulerAngles().y, 30, 0.01);
    EXPECT_FALSE(pick()->iHaveSomething);
    EXPECT_EQ(parentOf("crate3"), "hand");
    EXPECT_TRUE(o("drop3")->activeSelf());
}

TEST_F(Carrying, DropButtonDropsWhetherOrNotTheObjectIsCarried) {
    // The drop methods do not look at the flag or at the crate's parent, so this moves crate 5
    // from where it lies in the level.
    g.run(1, "0 call player PickItem DropItem5");
    expectNear(o("crate5")->transform().position(), Vec3(-4, 0.5, 3));
    EXPECT_FALSE(o("drop5")->activeSelf());
}

TEST_F(Carrying, EmptySlotRefusesOnlyWhileNothingIsCarried) {
    // The default scene gives slot 2 no object, so its receiver has nothing to offer.
    g.run(1, "0 call stray TapObject2 OnTap");
    EXPECT_FALSE(pick()->iHaveSomething);
    // The refusal comes from the slot, the receiver's line after it.
    EXPECT_EQ(g.events(), (std::vector<std::string>{"log: Iconnot pick up Anything", "log: Tapped: Stray"}));

    tap(3);
    g.clearEvents();
    // With the flag up, an empty slot is not reported: the call just lowers the flag, logs nothing
    // and leaves crate 3 in the hand.
    g.run(1, "0 call player PickItem PickUpObject2");
    EXPECT_FALSE(pick()->iHaveSomething);
    EXPECT_EQ(parentOf("crate3"), "hand");
    EXPECT_TRUE(g.events().empty());
}

// The receiver of slot 1 differs from the others tested here: only the slot's refusal is logged,
// with no "Tapped" line after it.
TEST_F(Carrying, SlotOneReceiverWritesNoLine) {
    g.run(1, "0 call stray TapObject1 OnTap");
    EXPECT_EQ(g.events(), std::vector<std::string>{"log: Iconnot pick up Anything"});
}

// A slot whose object has been destroyed must read as empty and refuse, just like one the scene
// never filled.
TEST_F(Carrying, DestroyedObjectLeavesItsSlotEmpty) {
    g.engine().destroy(o("crate5"));
    g.run(1);
    g.clearEvents();
    g.run(1, "0 call player PickItem PickUpObject5");
    EXPECT_EQ(g.events(), std::vector<std::string>{"log: Iconnot pick up Anything"});
    EXPECT_FALSE(pick()->iHaveSomething);
}

TEST(CarryingSceneFaults, MissingHandAnchorAbandonsPickUpAndTheReceiversLine) {
    std::string text = carryScene();
    // The 30 characters are the whole line: eight spaces, 21 characters of text and the line
    // break. A change to that line in carryScene must be matched here, since a failed search makes
    // replace throw.
    text.replace(text.find("        playerRightHand: hand\n"), 30, "");
    test::TestGame g({{"Main", text}});
    // The scene still loads without the anchor; its absence matters only once a pick-up needs the
    // hand.
    ASSERT_TRUE(g.ok());
    g.run(1);
    g.clearEvents();
    g.run(1, "0 call crate3 TapObject3 OnTap");
    EXPECT_FALSE(g.comp<PickItem>("player")->iHaveSomething);
    EXPECT_EQ(g.obj("crate3")->transform().parent(), nullptr);
    // The pick-up is given up before its sound, and the receiver does not get as far as its own
    // line, so nothing at all is logged.
    EXPECT_TRUE(g.events().empty());
}

// The slot kinds at their borders: which hand, whether a drop button appears, and what a
// second tap does.
struct KindCase {
    int slot;
    // Id of the anchor that has to be the crate's parent after the first tap.
    const char* hand;
    bool buttonShown;
    bool secondTapDrops;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter when a
// case fails, so it has to stay in the namespace of KindCase.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << "slot " << c.slot;
}

class SlotKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(SlotKinds, HandButtonAndSecondTapFollowTheSlotsKind) {
    const KindCase& c = GetParam();
    const std::string s = std::to_string(c.slot);
    test::TestGame g({{"Main", carryScene({c.slot})}});
    ASSERT_TRUE(g.ok());
    const std::string tap = "0 call crate" + s + " TapObject" + s + " OnTap";
    // Only the slot under test is in the scene and the flag is down, so the first tap is a pick-up
    // for either kind.
    g.run(1, tap);
    EXPECT_EQ(g.obj("crate" + s)->transform().parent(), &g.obj(c.hand)->transform());
    EXPECT_EQ(g.obj("drop" + s)->activeSelf(), c.buttonShown);
    g.run(1, tap);
    // The flag falls for both kinds, so it cannot tell them apart; the crate's parent does.
    EXPECT_FALSE(g.comp<PickItem>("player")->iHaveSomething);
    if (c.secondTapDrops) {
        EXPECT_EQ(g.obj("crate" + s)->transform().parent(), nullptr);
        expectNear(g.obj("crate" + s)->transform().position(), Vec3(-4, 0.5, 3));
    } else {
        EXPECT_EQ(g.obj("crate" + s)->transform().parent(), &g.obj(c.hand)->transform());
    }
}

// The cases sit on both sides of each change of kind: slots 1 to 7 use the right hand and a drop
// button, 8 to 14 the second hand and a second tap, and 15 to 35 the right hand again. Moving a
// border by one slot makes a case fail.
INSTANTIATE_TEST_SUITE_P(Borders, SlotKinds,
                         ::testing::Values(KindCase{1, "hand", true, false}, KindCase{7, "hand", true, false},
                                           KindCase{8, "handB", false, true},
                                           KindCase{14, "handB", false, true},
                                           KindCase{15, "hand", true, false},
                                           KindCase{35, "hand", true, false}),
                         [](const auto& info) { return "Slot" + std::to_string(info.param.slot); });

// The scene: a player with a PickItem wired by `fields` ("        Name: id" lines), a
// trigger tagged `tag` at x 10, then `objects`.
std::string contactScene(const std::string& fields, const std::string& tag, const std::string& objects) {
    // `fields` follows the component's type line directly, so it needs the eight-space indent and
    // a final line break. The player starts at the origin, away from the trigger.
    return R"(objects:
  - name: Player
    id: player
    components:
      - type: SphereCollider
        radius: 1
      - type: PickItem
)" + fields +
           "  - name: Item\n    tag: " + tag + R"(
    position: [10, 0, 0]
    components:
      - type: BoxCollider
        isTrigger: true
)" + objects;
}

// An object with an animation controller.
std::string animated(const std::string& name, const std::string& id, bool active) {
    return "  - name: " + name + "\n    id: " + id + "\n    active: " + (active ? "true" : "false") +
           "\n    components:\n      - type: Animator\n";
}

// Contacts: the player's collider touches a trigger tagged for one slot, then leaves it.
struct ContactCase {
    int slot;
    // Starting the arrow hidden shows whether contact turns it on; starting it shown reveals
    // whether leaving turns it off.
    bool arrowStartsShown;
    // Complete event lists in order, so an extra or missing animation fails the case too.
    std::vector<std::string> onEntry, onExit;
    bool arrowShownAfterEntry, arrowShownAfterExit;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << "slot " << c.slot;
}

class ContactCues : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactCues, SlotTableDecidesTheExtras) {
    const ContactCase& c = GetParam();
    const std::string s = std::to_string(c.slot);
    // Only the highlight and the arrow are wired. The remaining fields stay unset, which contact
    // alone has to tolerate.
    std::string text = contactScene(
        "        Highlightobj" + s + ": hl" + s + "\n        Arrow" + s + ": arrow" + s + "\n",
        "PickableObject" + s,
        animated("HL" + s, "hl" + s, true) + animated("Arrow" + s, "arrow" + s, c.arrowStartsShown));
    test::TestGame g({{"Main", text}});
    ASSERT_TRUE(g.ok());
    g.run(2);
    g.clearEvents();
    g.run(2, "0 move player 10 0 0");
    EXPECT_EQ(g.events(), c.onEntry);
    EXPECT_EQ(g.obj("arrow" + s)->activeSelf(), c.arrowShownAfterEntry);
    g.clearEvents();
    g.run(2, "0 move player 0 0 0");
    EXPECT_EQ(g.events(), c.onExit);
    EXPECT_EQ(g.obj("arrow" + s)->activeSelf(), c.arrowShownAfterExit);
    // Touching a trigger gives cues but never picks anything up.
    EXPECT_FALSE(g.comp<PickItem>("player")->iHaveSomething);
}

// The table covers the different treatments of the arrow. Slot 1 animates it on entry, slots 5 and
// 35 leave it alone, slots 11, 13, 26 and 33 show it on entry and keep it shown, and slot 17 hides
// it on exit. The highlight plays anim1 on entry and anim2 on exit in every case.
INSTANTIATE_TEST_SUITE_P(
    Slots, ContactCues,
    ::testing::Values(
        ContactCase{1, true, {"anim: HL1 anim1", "anim: Arrow1 anim1"}, {"anim: HL1 anim2"}, true, true},
        ContactCase{5, false, {"anim: HL5 anim1"}, {"anim: HL5 anim2"}, false, false},
        ContactCase{11, false, {"anim: HL11 anim1"}, {"anim: HL11 anim2"}, true, true},
        ContactCase{13, false, {"anim: HL13 anim1"}, {"anim: HL13 anim2"}, true, true},
        ContactCase{17, true, {"anim: HL17 anim1"}, {"anim: HL17 anim2"}, true, false},
        ContactCase{26, false, {"anim: HL26 anim1"}, {"anim: HL26 anim2"}, true, true},
        ContactCase{33, false, {"anim: HL33 anim1"}, {"anim: HL33 anim2"}, true, true},
        ContactCase{35, false, {"anim: HL35 anim1"}, {"anim: HL35 anim2"}, false, false}),
    [](const auto& info) { return "Slot" + std::to_string(info.param.slot); });

TEST(ContactCuesOtherTags, OtherTagsDoNothing) {
    // Near misses for the tag match: no number, a number past the last slot, and slot 1 written
    // with a leading zero.
    for (const char* tag : {"Untagged", "PickableObject", "PickableObject36", "PickableObject01"}) {
        // Highlight and arrow of slot 1 share one object, so a cue played on either shows up in
        // the same counts.
        test::TestGame g({{"Main", contactScene("        Highlightobj1: hl\n        Arrow1: hl\n", tag,
                                                animated("HL", "hl", true))}});
        ASSERT_TRUE(g.ok());
        g.run(3, "1 move player 10 0 0");
        g.run(2, "0 move player 0 0 0");
        EXPECT_EQ(g.count("anim: HL anim1") + g.count("anim: HL anim2"), 0) << tag;
    }
}

// Slot 35 is the last, so this checks that the numbered receiver, fields and drop method all reach
// the end of the table.
TEST(CarrySlotNames, ThirtyFifthSlotIsReachableByItsNumberedNames) {
    test::TestGame g({{"Main", carryScene({35})}});
    ASSERT_TRUE(g.ok());
    g.run(1, "0 call crate35 TapObject35 OnTap");
    EXPECT_EQ(g.obj("crate35")->transform().parent(), &g.obj("hand")->transform());
    EXPECT_TRUE(g.obj("drop35")->activeSelf());
    g.run(1, "0 call player PickItem DropItem35");
    EXPECT_FALSE(g.obj("drop35")->activeSelf());
    EXPECT_TRUE(g.has("log: Tapped: Crate35"));
}

} // namespace
} // namespace wf
