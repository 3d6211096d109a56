// Drawing batches that stay the same as merged meshes (what the browser version does).
#ifdef WF_HAS_WINDOW

#include "window_support.h"

#include <regex>

namespace wf::test {
namespace {

// Seven cubes of one batch in a row, the middle one spinning, so that it splits the batch into
// still stretches drawn merged round it; three glowing cubes behind, one mirrored cube, and fog.
const char* kRow = R"(objects:
  - name: Camera
    tag: MainCamera
    position: [0, 1, -9]
    rotation: [8, 0, 0]
    components:
      - type: Camera
        backgroundColor: [0.2, 0.3, 0.4, 1]
      - type: Fog
        start: 4
        end: 20
)";

std::string rowScene() {
    std::string s = kRow;
    auto cube = [&](const std::string& name, Vec3 at, const char* material, const char* scale = "[1, 1, 1]",
                    const char* more = "") {
        s += "  - name: " + name + "\n    position: [" + std::to_string(at.x) + ", " + std::to_string(at.y) +
             ", " + std::to_string(at.z) + "]\n    rotation: [20, 30, 0]\n    scale: " + scale +
             "\n    components:\n      - type: Renderer\n        material: " + material + "\n" + more;
    };
    for (int i = 0; i < 7; ++i)
        cube("Cube" + std::to_string(i), Vec3(-4.5f + 1.5f * static_cast<float>(i), 0, 0), "paint",
             "[1, 1, 1]", i == 3 ? "      - type: RotatedObjectY\n        SpeedForChange: 90\n" : "");
    for (int i = 0; i < 3; ++i)
        cube("Glow" + std::to_string(i), Vec3(-2.0f + 2.0f * static_cast<float>(i), 2, 4), "glow");
    cube("Mirrored", Vec3(0, -2, 2), "paint", "[-1, 1, 1]");
    return s + R"(materials:
  - id: paint
    color: [0.9, 0.6, 0.3, 1]
  - id: glow
    color: [0.3, 0.5, 0.9, 1]
    shader: highlight
)";
}

double drawCalls(const std::string& err) {
    std::smatch m;
    static const std::regex calls(R"(stats: ([0-9.]+) draw calls)");
    return std::regex_search(err, m, calls) ? std::stod(m[1]) : -1;
}

TEST(MergedBatches, LookAsTheInstancedDrawsTheyReplace) {
    std::string dir = writeProject({{"Main", rowScene()}}, "screen: [320, 240]");
    PlayResult shots[2];
    for (bool merge : {false, true}) {
        PlayOptions o = session(dir, 12);
        o.stats = true;
        o.mergeStillBatches = merge;
        shots[merge] = runSession(o);
        ASSERT_EQ(shots[merge].status, 0) << shots[merge].err;
    }
    // The spinning cube splits the row's batch: still cubes before and after it, merged.
    EXPECT_GT(drawCalls(shots[1].err), drawCalls(shots[0].err)) << shots[1].err;
    const assets::ImageData &a = shots[0].shot, &b = shots[1].shot;
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int differ = 0, worst = 0, lit = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        const int d = std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
        differ += d != 0;
        worst = std::max(worst, d);
    }
    // The cubes are there (not only the background).
    const Color bg = pixelAt(a, 0, 0);
    for (int y = 0; y < a.height; y += 4)
        for (int x = 0; x < a.width; x += 4)
            lit += !near(pixelAt(a, x, y), bg);
    EXPECT_GT(lit, 200);
    // The same numbers through the same program: a renderer may round a vertex's last bit
    // differently between the two ways in, no more.
    EXPECT_LE(worst, 1);
    EXPECT_LE(differ, 16);
}

} // namespace
} // namespace wf::test

#endif
