// The names scene files and bindings reach: the 35 receiver types, the numbered members of
// the carry component, and every operation run on a component whose scene left every
// reference unset (a scene fault: nothing may crash).
#include "engine/core/reflect.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wf {
namespace {

// The numbers 1 to 35 must each resolve to a registered type, and the neighbours 0 and 36 must
// not, which pins both ends of the range.
TEST(InteractionTypes, EveryTapObjectNumberIsItsOwnTypeDrivingAPickItem) {
    for (int n = 1; n <= 35; ++n) {
        const TypeInfo* t = Registry::get().find("TapObject" + std::to_string(n));
        // ASSERT stops the test here because the following lines dereference t, and a missing type
        // would otherwise be a null access.
        ASSERT_NE(t, nullptr) << n;
        ASSERT_NE(t->field("objectPick"), nullptr) << n;
        EXPECT_EQ(t->field("objectPick")->type.refType, "PickItem");
        ASSERT_NE(t->op("OnTap"), nullptr) << n;
    }
    EXPECT_EQ(Registry::get().find("TapObject0"), nullptr);
    EXPECT_EQ(Registry::get().find("TapObject36"), nullptr);
}

TEST(InteractionTypes, CarrySlotMembersKeepTheirDeclaredOrder) {
    const TypeInfo* t = Registry::get().find("PickItem");
    ASSERT_NE(t, nullptr);
    // Turns a field name into its position in the declared list. A missing name yields the list's
    // size and a non-fatal failure, so the remaining names are still checked.
    auto at = [&](const std::string& name) {
        auto it = std::find_if(t->fields.begin(), t->fields.end(), [&](auto& f) { return f.name == name; });
        EXPECT_NE(it, t->fields.end()) << name;
        return it - t->fields.begin();
    };
    // Each numbered family is sampled by its first and last member. Comparing neighbours strictly
    // is enough, since a chain of "less than" orders the entire list.
    std::vector<std::string> order = {
        "Pickobjindicator1", "Pickobjindicator35", "PickupObj1",     "PickupObj35",   "playerRightHand",
        "RightHandTerget",   "dropofpoint",        "iHaveSomething", "Highlightobj1", "Highlightobj35",
        "DropItem1_btn",     "DropItem35_btn",     "Arrow1",         "Arrow35"};
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i - 1] << " before " << order[i];
    // Five families of 35 (indicators, pickup objects, highlights, drop buttons, arrows) plus four
    // single members: 179 fields.
    EXPECT_EQ(t->fields.size(), 5u * 35 + 4);
    for (int n = 1; n <= 35; ++n) {
        EXPECT_NE(t->op("PickUpObject" + std::to_string(n)), nullptr) << n;
        EXPECT_NE(t->op("DropItem" + std::to_string(n)), nullptr) << n;
    }
}

// The scene and script are generated from the registry, so a type newly added to the module is
// covered without editing this test.
TEST(InteractionTypes, OperationsWithUnsetReferencesDoNotCrash) {
    std::string objects = "objects:\n", script;
    int i = 0;
    for (auto& t : Registry::get().types()) {
        if (t->module != "interaction") continue;
        std::string id = "o" + std::to_string(i++);
        objects += "  - name: " + id + "\n    components:\n      - type: " + t->name + "\n";
        // The script line carries no argument, so operations that need one, or that aren't public,
        // are left out.
        for (auto& op : t->ops)
            if (op.isPublic && op.arg == ArgKind::None)
                script += "0 call " + id + " " + t->name + " " + op.name + "\n";
    }
    test::TestGame g({{"Main", objects}});
    ASSERT_TRUE(g.ok());
    g.run(2, script);
    // The second pass repeats the calls on whatever state the first pass left behind.
    g.run(2, script);
    for (auto& l : g.events())
        EXPECT_TRUE(l == "log: Iconnot pick up Anything" || l == "load: Main 0") << l;
}

} // namespace
} // namespace wf
