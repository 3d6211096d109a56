// What the engine does when content asks for more than it can give: calls that come back
// into themselves, instances without end, physics that cannot catch up, and many fingers.
// Each ends in a warning and a game that goes on.
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wf {
namespace {

using test::TestGame;

int warnings(const TestGame& g) {
    return static_cast<int>(std::count_if(g.events().begin(), g.events().end(),
                                          [](const std::string& l) { return l.rfind("warning: ", 0) == 0; }));
}

TEST(Limits, ACallChainThatComesBackIntoItselfIsCut) {
    // A button that clicks itself, and two that click each other.
    TestGame g({{"Main", R"(
objects:
  - name: Self
    components:
      - {type: RectTransform, size: [100, 40]}
      - type: Button
        onClick: [{target: Self, component: Button, call: Click}]
  - name: Ping
    components:
      - {type: RectTransform, size: [100, 40]}
      - type: Button
        onClick: [{target: Pong, component: Button, call: Click}]
  - name: Pong
    components:
      - {type: RectTransform, size: [100, 40]}
      - type: Button
        onClick: [{target: Ping, component: Button, call: Click}]
)"}});
    ASSERT_TRUE(g.ok());
    g.run(3, "1 call Self Button Click");
    EXPECT_EQ(warnings(g), 1);
    EXPECT_TRUE(g.has(
        "warning: A call chain comes back into Button.Click of 'Self' while it runs: that call is cut"));
    g.clearEvents();
    g.run(3, "1 call Ping Button Click");
    EXPECT_EQ(warnings(g), 1);
    EXPECT_TRUE(g.has(
        "warning: A call chain comes back into Button.Click of 'Ping' while it runs: that call is cut"));
}

TEST(Limits, InstancesBeyondTheObjectCapAreNotMade) {
    TestGame g({{"Main", R"(
objects:
  - name: A
  - name: B
templates:
  - name: Pair
    children: [{name: Inner}]
)"}},
               "maxObjects: 7\n");
    ASSERT_TRUE(g.ok());
    TemplateRef pair{"Pair", &g.engine().scene().desc().templates.at(0)};
    int made = 0;
    g.step([&] {
        for (int i = 0; i < 5; ++i)
            made += g.engine().instantiate(pair, Vec3(0), Quat(1, 0, 0, 0)) != nullptr;
    });
    EXPECT_EQ(made, 2); // 2 + 2 x 2 objects; a third pair would make 8
    EXPECT_EQ(g.engine().scene().objects().size(), 6u);
    EXPECT_EQ(warnings(g), 1);
}

TEST(Limits, PhysicsThatCannotCatchUpDropsTimeOnce) {
    // 60 s frames of 0.0001 s steps would be 600,000 steps each.
    TestGame g({{"Main", R"(
objects:
  - name: Mover
    components:
      - {type: Rigidbody, velocity: [1, 0, 0]}
)"}},
               "fixedTimestep: 0.0001\n");
    ASSERT_TRUE(g.ok());
    g.run(2, "", 60);
    EXPECT_EQ(warnings(g), 1);
    EXPECT_EQ(g.engine().frame(), 2);
    // Two frames of 5,000 steps: one second of movement.
    EXPECT_NEAR(g.obj("Mover")->transform().position().x, 1.0f, 1e-3f);
    // The game time itself went on.
    EXPECT_NEAR(g.engine().time(), 120, 1e-6);
}

TEST(Limits, FingersKeepTheirOrderAndPlaceAsOthersEnd) {
    Input in;
    for (int f = 0; f < 5; ++f)
        in.touchEvent(10 + f, TouchPhase::Began, Vec2(f, 0));
    in.newFrame();
    in.touchEvent(12, TouchPhase::Ended, Vec2(0));
    in.newFrame();
    in.touchEvent(13, TouchPhase::Moved, Vec2(7, 7));
    in.touchEvent(99, TouchPhase::Ended, Vec2(0)); // never began: ignored
    std::vector<int> ids;
    for (const Touch& t : in.touches())
        ids.push_back(t.fingerId);
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 13, 14}));
    EXPECT_EQ(in.touch(2).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(2).position, Vec2(7, 7));
}

} // namespace
} // namespace wf
