// UI layout on screens of other shapes: anchored rectangles keep their corner, edge or span
// and scale with the shorter side; unanchored ones keep the letterbox; masks clip the
// pointer; layers decide which element is on top.
#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::TestGame;

// On the 1280 x 720 reference: a card in the top-left corner with a label inside, a bar
// across the bottom, a button in the bottom-right corner, a centred panel and one without
// an anchor.
const char* kLayout = R"(
objects:
  - name: Card
    position: [112, 660, 0]
    components:
      - {type: RectTransform, size: [200, 100]}
      - {type: Image}
      - {type: RectAnchor, min: [0, 1], max: [0, 1]}
    children:
      - name: Caption
        position: [-50, 0, 0]
        components:
          - {type: RectTransform, size: [80, 40]}
          - {type: Text, text: HP}
  - name: Bar
    position: [640, 20, 0]
    components:
      - {type: RectTransform, size: [1240, 28]}
      - {type: Image}
      - {type: RectAnchor, min: [0, 0], max: [1, 0]}
  - name: Corner
    position: [1220, 60, 0]
    components:
      - {type: RectTransform, size: [96, 96]}
      - {type: Button}
      - {type: RectAnchor, min: [1, 0], max: [1, 0]}
  - name: Middle
    position: [640, 360, 0]
    components:
      - {type: RectTransform, size: [400, 300]}
      - {type: Image}
      - {type: RectAnchor}
  - name: Loose
    position: [640, 360, 0]
    components:
      - {type: RectTransform, size: [100, 100]}
)";

struct LayoutCase {
    const char* name;
    Vec2 screen;
    glm::vec4 insets; // left, bottom, right, top
    const char* object;
    Vec2 centre, size;
};

class Anchors : public testing::TestWithParam<LayoutCase> {};

TEST_P(Anchors, PlaceTheRectangle) {
    const LayoutCase& c = GetParam();
    TestGame g({{"Main", kLayout}});
    ASSERT_TRUE(g.ok());
    setScreenSize(c.screen);
    setScreenSafeInsets(c.insets);
    ScreenRect r = g.comp<RectTransform>(c.object)->screenRect();
    EXPECT_NEAR(r.centre.x, c.centre.x, 1e-3) << c.name;
    EXPECT_NEAR(r.centre.y, c.centre.y, 1e-3) << c.name;
    EXPECT_NEAR(r.size.x, c.size.x, 1e-3) << c.name;
    EXPECT_NEAR(r.size.y, c.size.y, 1e-3) << c.name;
}

const glm::vec4 kNone(0), kNotch(10, 20, 30, 40);
INSTANTIATE_TEST_SUITE_P(
    Layout, Anchors,
    testing::Values(
        // Portrait: the shorter side is the reference's, so nothing scales; corners move.
        LayoutCase{"corner_portrait", {720, 1280}, kNone, "Card", {112, 1220}, {200, 100}},
        LayoutCase{"child_portrait", {720, 1280}, kNone, "Caption", {62, 1220}, {80, 40}},
        LayoutCase{"span_portrait", {720, 1280}, kNone, "Bar", {360, 20}, {680, 28}},
        LayoutCase{"right_portrait", {720, 1280}, kNone, "Corner", {660, 60}, {96, 96}},
        LayoutCase{"centre_portrait", {720, 1280}, kNone, "Middle", {360, 640}, {400, 300}},
        // Unanchored: the whole reference fitted in (0.5625 of it), centred.
        LayoutCase{"letterbox_portrait", {720, 1280}, kNone, "Loose", {360, 640}, {56.25f, 56.25f}},
        // A wide phone: 1.5 times the reference's shorter side; distances to the anchors scale.
        LayoutCase{"corner_wide", {2400, 1080}, kNone, "Card", {168, 990}, {300, 150}},
        LayoutCase{"child_wide", {2400, 1080}, kNone, "Caption", {93, 990}, {120, 60}},
        LayoutCase{"span_wide", {2400, 1080}, kNone, "Bar", {1200, 30}, {2340, 42}},
        LayoutCase{"right_wide", {2400, 1080}, kNone, "Corner", {2310, 90}, {144, 144}},
        LayoutCase{"letterbox_wide", {2400, 1080}, kNone, "Loose", {1200, 540}, {150, 150}},
        // Insets move the frame of anchored rectangles, never the letterbox.
        LayoutCase{"corner_notched", {2400, 1080}, kNotch, "Card", {178, 950}, {300, 150}},
        LayoutCase{"span_notched", {2400, 1080}, kNotch, "Bar", {1190, 50}, {2300, 42}},
        LayoutCase{"right_notched", {2400, 1080}, kNotch, "Corner", {2280, 110}, {144, 144}},
        LayoutCase{"letterbox_notched", {2400, 1080}, kNotch, "Loose", {1200, 540}, {150, 150}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, OnTheReferenceScreenEveryRectangleIsExactlyWhereItsFileSays) {
    TestGame g({{"Main", kLayout}});
    ASSERT_TRUE(g.ok());
    for (const char* id : {"Card", "Caption", "Bar", "Corner", "Middle", "Loose"}) {
        auto* rt = g.comp<RectTransform>(id);
        Vec3 p = rt->transform().position();
        ScreenRect r = rt->screenRect();
        EXPECT_EQ(r.centre, Vec2(p.x, p.y)) << id;
        EXPECT_EQ(r.size, rt->size) << id;
        EXPECT_EQ(r.scale, 1.0f) << id;
    }
}

TEST(Layout, AnchorsOutsideTheFrameAreFaults) {
    TestGame g({{"Main", R"(
objects:
  - name: A
    components:
      - {type: RectTransform}
      - {type: RectAnchor, min: [0, 1.5]}
)"}});
    ASSERT_EQ(g.faults().size(), 1u);
    EXPECT_NE(g.faults()[0].text().find("0..1"), std::string::npos) << g.faults()[0].text();
}

TEST(Layout, DensityComesFromTheDisplayOrTakesThePhoneShape) {
    TestGame g({{"Main", kLayout}});
    setScreenSize({2400, 1080});
    EXPECT_FLOAT_EQ(pixelsPerDp(), 3.0f); // 1080 pixels over 360 dp
    setScreenDpi(320);
    EXPECT_FLOAT_EQ(pixelsPerDp(), 2.0f);
}

// A frame that masks a bar slid 40 pixels to the left, and two overlapping buttons, the
// first of which is in a higher layer.
const char* kMaskAndLayers = R"(
objects:
  - name: Frame
    position: [200, 200, 0]
    components:
      - {type: RectTransform, size: [100, 20]}
      - {type: RectMask}
    children:
      - name: Fill
        position: [-40, 0, 0]
        components:
          - {type: RectTransform, size: [100, 20]}
          - {type: Image}
  - name: Front
    position: [600, 300, 0]
    components:
      - {type: RectTransform, size: [100, 100]}
      - {type: Button}
      - {type: UiLayer, order: 5}
  - name: Back
    position: [620, 300, 0]
    components:
      - {type: RectTransform, size: [100, 100]}
      - {type: Button}
)";

TEST(Layout, AMaskClipsThePointerAndTheHigherLayerIsOnTop) {
    TestGame g({{"Main", kMaskAndLayers}});
    ASSERT_TRUE(g.ok());
    PointerDispatch& d = g.engine().pointer();
    EXPECT_EQ(d.pickUi({170, 200}), g.obj("Fill"));
    EXPECT_EQ(d.pickUi({120, 200}), nullptr); // on the bar, outside its frame
    EXPECT_EQ(d.pickUi({640, 300}), g.obj("Front"));
    EXPECT_EQ(d.pickUi({660, 300}), g.obj("Back"));
    std::vector<GameObject*> order = ui::drawOrder(g.engine().scene());
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.back(), g.obj("Front"));
    std::optional<ScreenRect> clip = ui::clipOf(*g.obj("Fill"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->centre, Vec2(200, 200));
    EXPECT_FALSE(ui::clipOf(*g.obj("Frame")));
}

} // namespace
} // namespace wf
