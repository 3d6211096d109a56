/*
 * Checks two small components that turn game time into something visible: a frame-rate label and a
 * scrolling texture offset. Each test loads a scene written as text into a TestGame, runs frames
 * of a fixed length, then reads the label's text or the renderer's offset. A change of time scale
 * is made inside a step and takes effect only afterwards, so a further step has to follow before
 * the result is checked.
 */
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace wf {
namespace {

using test::TestGame;

const char* kFpsScene = R"(objects:
  - name: Counter
    components:
      - type: FPSDisplay
        fpsText: Label
  - name: Label
    components:
      - type: Text
        text: ""
)";

struct FpsCase {
    double dt;
    const char* shown;
};

class FpsLabel : public ::testing::TestWithParam<FpsCase> {};

TEST_P(FpsLabel, ShowsTheRateRoundedHalfToEven) {
    TestGame g({{"Main", kFpsScene}});
    ASSERT_TRUE(g.ok());
    g.run(2, "", GetParam().dt);
    EXPECT_EQ(g.comp<Text>("Label")->text, GetParam().shown);
}

// A rate ending in .5 goes to the even neighbour: 1 / 0.016 = 62.5 shows 62, while 63.5 shows 64.
// Rounding halves up would pass the second and fail the first.
INSTANTIATE_TEST_SUITE_P(Rates, FpsLabel,
                         ::testing::Values(FpsCase{0.02, "FPS: 50"}, FpsCase{0.016, "FPS: 62"}, // 62.5
                                           FpsCase{0.4, "FPS: 2"},                              // 2.5
                                           FpsCase{1.0 / 63.5, "FPS: 64"}, FpsCase{1.0 / 1.5, "FPS: 2"},
                                           FpsCase{0.03, "FPS: 33"}, FpsCase{0.0175, "FPS: 57"}));

TEST(FpsLabel, PausedGameKeepsTheLastRate) {
    TestGame g({{"Main", kFpsScene}});
    g.run(1);
    // The new scale applies from the next frame on.
    g.step([] { gametime::setScale(0); });
    g.step();
    // A delta of 0 gives no rate to compute, so the label must keep the text of the last running
    // frame.
    EXPECT_EQ(gametime::delta(), 0.0f);
    EXPECT_EQ(g.comp<Text>("Label")->text, "FPS: 50");
}

const char* kScrollScene = R"(objects:
  - name: Water
    components:
      - type: Renderer
        material: shared
      - type: scrollUV
  - name: Drift
    components:
      - type: Renderer
      - type: scrollUV
        ScrollX: 0.25
        ScrollY: -1
  - name: Pool
    components:
      - type: Renderer
        material: shared
materials:
  - id: shared
    color: [0.2, 0.4, 0.8, 1]
)";

// Reads the offset through the reflected field's dump, a JSON array of x and y.
Vec2 dumpedOffset(TestGame& g, const std::string& id) {
    Renderer* r = g.comp<Renderer>(id);
    Json j = r->type().field("textureOffset")->dump(*r);
    return {j[0].get<float>(), j[1].get<float>()};
}

TEST(ScrollUV, OffsetIsGameTimeTimesRate) {
    TestGame g({{"Main", kScrollScene}});
    ASSERT_TRUE(g.ok());
    // Frame 500 runs at game time 10 s.
    g.run(501);
    // Water sets no rates, so 5 after 10 s shows a default of 0.5 per second on both axes.
    Vec2 water = dumpedOffset(g, "Water");
    EXPECT_NEAR(water.x, 5, 1e-3);
    EXPECT_NEAR(water.y, 5, 1e-3);
    Vec2 drift = dumpedOffset(g, "Drift");
    EXPECT_NEAR(drift.x, 2.5, 1e-3);
    EXPECT_NEAR(drift.y, -10, 1e-3);
}

TEST(ScrollUV, SharedMaterialStaysStill) {
    TestGame g({{"Main", kScrollScene}});
    g.run(100);
    Renderer* pool = g.comp<Renderer>("Pool");
    EXPECT_EQ(dumpedOffset(g, "Pool"), Vec2(0));
    ASSERT_NE(pool->sharedMaterial, nullptr);
    EXPECT_EQ(pool->sharedMaterial->textureOffset, Vec2(0));
    // Water must still point at the shared material: scrolling neither writes to it nor replaces
    // it.
    EXPECT_EQ(g.comp<Renderer>("Water")->sharedMaterial, pool->sharedMaterial);
}

TEST(ScrollUV, FollowsScaledGameTimeNotFrameCount) {
    TestGame g({{"Main", kScrollScene}});
    g.run(1);
    g.step([] { gametime::setScale(0.5f); }); // from the next frame on
    g.step();
    double seen = 0;
    g.step([&] { seen = gametime::now(); });
    // Two full steps and one halved make 0.05 s, an offset of 0.025; three full steps would give
    // 0.03.
    EXPECT_NEAR(seen, 0.02 + 0.02 + 0.01, 1e-6);
    EXPECT_NEAR(dumpedOffset(g, "Water").x, seen * 0.5, 1e-5);
}

} // namespace
} // namespace wf
