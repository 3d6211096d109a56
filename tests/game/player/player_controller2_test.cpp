/*
 * Walks one object, turned to face +x, through scripted frames and checks that it moves along its
 * own axes without turning.
 */
#include "game/player/player_controller2.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using wf::test::TestGame;

namespace {

const char* kScene = R"(objects:
  - name: Walker
    position: [0, 0, 0]
    rotation: [0, 90, 0]
    components:
      - type: PlayerController2
        moveSpeed: 50
)";

} // namespace

TEST(PlayerController2, AxesAtRestDoNotMove) {
    TestGame g({{"Main", kScene}});
    ASSERT_TRUE(g.ok());
    g.run(10);
    auto& t = g.obj("Walker")->transform();
    EXPECT_NEAR(glm::length(t.position()), 0, 1e-5);
    EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3);
}

TEST(PlayerController2, StrafesInOwnAxesAtFiveWhateverTheSceneSays) {
    TestGame g({{"Main", kScene}});
    ASSERT_TRUE(g.ok());
    // Facing +x: own right is -z, own back is -x. Both axes act in the frame they are set.
    g.run(10, "0 axis Horizontal 1\n0 axis Vertical -1\n");
    auto* c = g.comp<wf::PlayerController2>("Walker");
    // The scene writes moveSpeed 50, yet the component must still hold 5.
    EXPECT_FLOAT_EQ(c->moveSpeed, 5);
    auto& t = g.obj("Walker")->transform();
    // Ten frames of 0.02 s at speed 5 give 1 unit per axis; the diagonal is not shortened to unit
    // length.
    EXPECT_NEAR(t.position().x, -1, 1e-4);
    EXPECT_NEAR(t.position().y, 0, 1e-5);
    EXPECT_NEAR(t.position().z, -1, 1e-4);
    EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3);
}
