// Labels sharing one texture: where they go, what happens when it is full, and that a label
// looks the same whichever way it got there.
#ifdef WF_HAS_WINDOW

#include "app/window/text_atlas.h"
#include "window_support.h"

#include <optional>

namespace wf::test {
namespace {

using play::TextAtlas;

struct Step {
    int w, h;
    std::optional<glm::ivec2> at; // none: no room
};

TEST(TextAtlas, PlacesOnShelvesUntilFullThenAfreshWhenCleared) {
    TextAtlas atlas(100, 50);
    const Step steps[] = {
        {60, 20, glm::ivec2(0, 0)},  // the first shelf, 20 high
        {50, 10, glm::ivec2(0, 20)}, // no room beside it: a second shelf under it
        {20, 8, glm::ivec2(50, 20)}, // both take it: the lower shelf, which wastes less
        {40, 15, glm::ivec2(60, 0)}, // only the first is high enough
        {30, 25, std::nullopt},      // taller than the 20 rows left
        {101, 1, std::nullopt},      // wider than the atlas
        {1, 51, std::nullopt},       // taller than the atlas
        {0, 5, std::nullopt},        // nothing to place
        {85, 20, glm::ivec2(0, 30)}, // the last rows
        {1, 1, glm::ivec2(70, 20)},  // still room on the second shelf
    };
    for (const Step& s : steps)
        EXPECT_EQ(atlas.place(s.w, s.h), s.at) << s.w << " x " << s.h;
    EXPECT_EQ(atlas.generation(), 0);
    atlas.clear();
    EXPECT_EQ(atlas.generation(), 1);
    EXPECT_EQ(atlas.place(100, 50), glm::ivec2(0, 0)) << "all of it free again";
    EXPECT_EQ(atlas.place(1, 1), std::nullopt);
}

TEST(TextAtlas, BorderRepeatsTheEdgeTexels) {
    assets::ImageData img;
    img.width = 2;
    img.height = 1;
    img.rgba = {10, 11, 12, 13, 20, 21, 22, 23};
    assets::ImageData p = play::padded(img, 2);
    ASSERT_EQ(p.width, 6);
    ASSERT_EQ(p.height, 5);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            EXPECT_EQ(p.pixel(x, y)[0], x < 3 ? 10 : 20) << x << "," << y;
}

// Three labels in large type, each wider than half the atlas and a third of its height: the
// atlas holds two, so every frame it fills while the frame is being drawn and starts afresh.
// Each label must look as it does drawn alone: not another label's glyphs, nor one drawn over
// before it reached the screen.
TEST(WindowLook, LabelsLookTheSameWhenTheAtlasFillsMidFrame) {
    const char* texts[] = {"MMMMM", "WWWWW", "HHHHH"};
    auto scene = [&](int only) {
        std::string s = "objects:\n  - name: Camera\n    tag: MainCamera\n    components:\n"
                        "      - type: Camera\n        backgroundColor: [0, 0, 0, 1]\n";
        for (int i = 0; i < 3; ++i) {
            if (only >= 0 && i != only) continue;
            s += "  - name: Label" + std::to_string(i) + "\n    position: [1000, " +
                 std::to_string(183 + 367 * i) +
                 ", 0]\n    components:\n      - type: RectTransform\n        size: [2000, 360]\n"
                 "      - type: Text\n        text: " +
                 texts[i] + "\n        fontSize: 300\n        color: [1, 0.5, 0.25, 1]\n";
        }
        return s;
    };
    auto shot = [&](int only) {
        std::string dir = writeProject({{"Main", scene(only)}}, "screen: [2000, 1100]");
        PlayResult r = runSession(session(dir, 3));
        EXPECT_EQ(r.status, 0) << r.err;
        return r.shot;
    };
    assets::ImageData all = shot(-1);
    ASSERT_EQ(all.width, 2000);
    ASSERT_EQ(all.height, 1100);
    for (int i = 0; i < 3; ++i) {
        assets::ImageData alone = shot(i);
        ASSERT_EQ(alone.rgba.size(), all.rgba.size());
        int lit = 0, differ = 0;
        for (int y = 367 * i; y < 367 * i + 360; ++y)
            for (int x = 0; x < 2000; ++x) {
                Color a = pixelAt(all, x, y), b = pixelAt(alone, x, y);
                lit += b.r > 0.5f;
                differ += a != b;
            }
        EXPECT_GT(lit, 10000) << texts[i] << " is drawn";
        EXPECT_EQ(differ, 0) << texts[i];
    }
}

} // namespace
} // namespace wf::test

#endif
