#include "game/player/minimap.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using wf::test::TestGame;

namespace {

// The minimap comes first in file order and the player moves itself every frame; the
// minimap must still end each frame above where the player went.
const char* kScene = R"(objects:
  - name: Map
    position: [0, 40, 0]
    components:
      - type: Minimap
        player: Player
  - name: Player
    position: [2, 0, 3]
    rotation: [0, 120, 0]
    components:
      - type: PlayerController2
)";

} // namespace

TEST(Minimap, StandsAbovePlayerAtItsOwnHeightLookingDown) {
    TestGame g({{"Main", kScene}});
    ASSERT_TRUE(g.ok());
    auto& map = g.obj("Map")->transform();
    auto& player = g.obj("Player")->transform();
    for (float y : {0.0f, 55.0f, -12.5f, 40.0f}) {
        SCOPED_TRACE(y);
        player.setPosition({player.position().x, y, player.position().z});
        g.run(2, "0 axis Vertical 1\n");
        EXPECT_NEAR(map.position().x, player.position().x, 1e-4);
        EXPECT_NEAR(map.position().y, 40, 1e-4);
        EXPECT_NEAR(map.position().z, player.position().z, 1e-4);
        // Straight down, with the top of the picture along the player's heading.
        EXPECT_NEAR(glm::dot(map.forward(), wf::Vec3(0, -1, 0)), 1, 1e-5);
        wf::Vec3 heading = player.forward();
        EXPECT_NEAR(glm::dot(map.up(), glm::normalize(wf::Vec3(heading.x, 0, heading.z))), 1, 1e-4);
    }
}

TEST(Minimap, WithoutPlayerStaysPut) {
    TestGame g({{"Main", R"(objects:
  - name: Map
    position: [1, 40, 2]
    components:
      - type: Minimap
)"}});
    ASSERT_TRUE(g.ok());
    g.run(3);
    EXPECT_NEAR(glm::length(g.obj("Map")->transform().position() - wf::Vec3(1, 40, 2)), 0, 1e-6);
}
