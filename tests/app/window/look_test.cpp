// How things look: shaders, textures and their scrolling, sprites.
#ifdef WF_HAS_WINDOW

#include "window_support.h"

namespace wf::test {
namespace {

namespace fs = std::filesystem;

// The four colours differ from one another, so a picture that is flipped, turned or shifted by
// half a side puts a wrong colour under a sampled point.
const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1), kWhite(1);

/// A 16 x 16 picture: red top-left, blue top-right, green bottom-left, white bottom-right.
void writeQuadrants(const std::string& dir) {
    // The folder must exist before the PNG is written; one that already exists is no error.
    fs::create_directories(fs::path(dir) / "textures");
    assets::ImageData img;
    img.width = img.height = 16;
    img.rgba.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Row 0 is the top of the picture: pixel (3, 12) has y past 7 and x below 8, so it is
            // green.
            Color c = y < 8 ? (x < 8 ? kRed : kBlue) : (x < 8 ? kGreen : kWhite);
            // Every channel is 0 or 1, so the cast that drops fractions still gives exactly 0 or
            // 255.
            for (int k = 0; k < 4; ++k)
                img.pixel(x, y)[k] = static_cast<std::uint8_t>(c[k] * 255);
        }
    ASSERT_TRUE(assets::writePng(dir + "/textures/quads.png", img));
}

// The colours expected on the screen, which differ from the picture's own order once it is
// scrolled or tinted.
struct Quadrants {
    Color topLeft, topRight, bottomLeft, bottomRight;
};

// Samples one point in each quarter, `half` pixels from the centre along both axes, with y counted
// upward: +half is the top. Keep `half` well between 0 and half the drawn size, so that no sample
// falls on the seam between colours or on the outer edge, where filtering would blend them.
void expectQuadrants(const assets::ImageData& shot, Vec2 centre, float half, const Quadrants& q,
                     const std::string& what) {
    auto at = [&](float dx, float dy) {
        return pixelAt(shot, static_cast<int>(centre.x + dx), static_cast<int>(centre.y + dy));
    };
    EXPECT_TRUE(near(at(-half, half), q.topLeft)) << what << ": top left";
    EXPECT_TRUE(near(at(half, half), q.topRight)) << what << ": top right";
    EXPECT_TRUE(near(at(-half, -half), q.bottomLeft)) << what << ": bottom left";
    EXPECT_TRUE(near(at(half, -half), q.bottomRight)) << what << ": bottom right";
}

// The offset is YAML text: it is pasted into the scene as it stands and also labels a failure.
struct OffsetCase {
    const char* offset;
    Quadrants seen;
};

class TextureOffsets : public testing::TestWithParam<OffsetCase> {};

// A quad 4 units across, 5 units in front of the camera: about 166 pixels of a 240-pixel view.
TEST_P(TextureOffsets, ScrollThePictureAcrossTheMesh) {
    const OffsetCase& c = GetParam();
    std::string scene = std::string(R"(objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -5]
    components:
      - type: Camera
        backgroundColor: [0, 0, 0, 1]
  - name: Poster
    scale: [4, 4, 1]
    components:
      - type: Renderer
        mesh: quad
        material: poster
        textureOffset: )") +
                        c.offset + R"(
materials:
  - id: poster
    shader: unlit
    texture: textures/quads.png
)";
    std::string dir = writeProject({{"Main", scene}}, "screen: [320, 240]");
    writeQuadrants(dir);
    PlayOptions o = session(dir, 1);
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // Each quarter is about 83 pixels wide, so 40 from the centre lands near its middle.
    expectQuadrants(r.shot, {160, 120}, 40, c.seen, c.offset);
}

// The offset is added to the texture coordinate and whole turns drop out. The left samples sit
// near u = 0.26; with 0.5 added they read 0.76, the right half, so blue shows top left. An offset
// of 2.5 gives 2.76, which must repeat to the same place rather than stick at the picture's edge.
INSTANTIATE_TEST_SUITE_P(Window, TextureOffsets,
                         testing::Values(OffsetCase{"[0, 0]", {kRed, kBlue, kGreen, kWhite}},
                                         OffsetCase{"[0.5, 0]", {kBlue, kRed, kWhite, kGreen}},
                                         OffsetCase{"[0, 0.5]", {kGreen, kWhite, kRed, kBlue}},
                                         OffsetCase{"[2.5, 0]", {kBlue, kRed, kWhite, kGreen}}));

// The icons cover x from 50 to 150 and from 190 to 290, so they don't touch, and samples 25 pixels
// out fall in the middle of each 50-pixel quarter.
TEST(WindowLook, SpriteImagesAreUprightAndTintedByTheirColour) {
    const char* scene = R"(objects:
  - name: Camera
    tag: MainCamera
    components:
      - type: Camera
        backgroundColor: [0, 0, 0, 1]
  - name: Icon
    position: [100, 120, 0]
    components:
      - type: RectTransform
        size: [100, 100]
      - type: Image
        sprite: textures/quads.png
  - name: Tinted
    position: [240, 120, 0]
    components:
      - type: RectTransform
        size: [100, 100]
      - type: Image
        sprite: textures/quads.png
        color: [0, 1, 1, 1]
)";
    std::string dir = writeProject({{"Main", scene}}, "screen: [320, 240]");
    writeQuadrants(dir);
    PlayOptions o = session(dir, 1);
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    expectQuadrants(r.shot, {100, 120}, 25, {kRed, kBlue, kGreen, kWhite}, "plain");
    // The tint multiplies channel by channel: (0, 1, 1) turns red into black and white into cyan,
    // while blue and green have no red to lose.
    const Color black(0, 0, 0, 1), cyan(0, 1, 1, 1);
    expectQuadrants(r.shot, {240, 120}, 25, {black, kBlue, kGreen, cyan}, "tinted");
}

// The red channel at the middle of the box must lie in minR to maxR, both ends included.
struct ShaderCase {
    const char* shader;
    float minR, maxR;
    bool warmer; // red above blue
};

class Shaders : public testing::TestWithParam<ShaderCase> {};

// A white cube face-on: the sun lights its front only in part.
TEST_P(Shaders, LightTheirSurfaces) {
    const ShaderCase& c = GetParam();
    std::string scene = std::string(R"(objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -5]
    components:
      - type: Camera
        backgroundColor: [0, 0, 0, 1]
  - name: Box
    components:
      - type: Renderer
        material: paint
materials:
  - id: paint
    color: [1, 1, 1, 1]
    shader: )") + c.shader +
                        "\n";
    PlayOptions o = session(writeProject({{"Main", scene}}, "screen: [320, 240]"), 1);
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // The box stands at the origin, straight ahead of the camera, so the middle pixel is on its
    // front face.
    Color p = pixelAt(r.shot, 160, 120);
    EXPECT_GE(p.r, c.minR) << c.shader;
    EXPECT_LE(p.r, c.maxR) << c.shader;
    // Compares two truth values, so the cases that aren't warm are checked too: red may then
    // exceed blue by 0.05 at most.
    EXPECT_EQ(p.r > p.b + 0.05f, c.warmer) << c.shader;
}

INSTANTIATE_TEST_SUITE_P(Window, Shaders,
                         testing::Values(ShaderCase{"standard", 0.5f, 0.9f, false},
                                         ShaderCase{"unlit", 0.99f, 1.0f, false},
                                         ShaderCase{"highlight", 0.95f, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.shader); });

// Frames are drawn off screen while the window's size settles, then straight into the
// window's own buffer: both must give the same picture of a still scene (a lit, textured cube,
// a tinted one, a sprite), to a level or so where rounding or an edge differs.
TEST(WindowLook, TheWindowsOwnBufferShowsWhatOffScreenFramesShowed) {
    const char* scene = R"(objects:
  - name: Camera
    tag: MainCamera
    position: [0, 1, -5]
    rotation: [10, 0, 0]
    components:
      - type: Camera
        backgroundColor: [0.2, 0.3, 0.4, 1]
  - name: Box
    rotation: [0, 30, 0]
    components:
      - type: Renderer
        material: paint
  - name: Glass
    position: [0.8, 0, -1.5]
    scale: [0.6, 0.6, 0.6]
    components:
      - type: Renderer
        material: glass
  - name: Icon
    position: [60, 60, 0]
    components:
      - type: RectTransform
        size: [80, 80]
      - type: Image
        sprite: textures/quads.png
materials:
  - id: paint
    color: [1, 0.8, 0.6, 1]
    texture: textures/quads.png
  - id: glass
    color: [0.3, 0.6, 1, 0.5]
)";
    std::string dir = writeProject({{"Main", scene}}, "screen: [320, 240]");
    writeQuadrants(dir);
    // The two runs share one project and differ just in their number of frames, so a difference in
    // the shots comes from how the frame was drawn.
    PlayResult early = runSession(session(dir, 2)); // still settling: off screen
    PlayResult late = runSession(session(dir, 60)); // settled: the window's own buffer
    ASSERT_EQ(early.status, 0) << early.err;
    ASSERT_EQ(late.status, 0) << late.err;
    // The loop below indexes both shots by the first one's length, so their sizes must agree
    // before it starts.
    ASSERT_EQ(late.shot.width, early.shot.width);
    ASSERT_EQ(late.shot.height, early.shot.height);
    int off = 0, worst = 0;
    // Compares single channel values, not whole pixels: one wrong pixel can count up to four
    // times.
    for (std::size_t i = 0; i < early.shot.rgba.size(); ++i) {
        int d = std::abs(int(early.shot.rgba[i]) - int(late.shot.rgba[i]));
        worst = std::max(worst, d);
        off += d > 2;
    }
    // At 320 x 240 there are 307,200 channel values, so up to 307 may be off by more than 2
    // levels.
    EXPECT_LE(off, static_cast<int>(early.shot.rgba.size() / 1000)) << "worst " << worst;
    // And it is a picture, not the clear colour alone.
    EXPECT_FALSE(near(pixelAt(late.shot, 160, 120), Color(0.2f, 0.3f, 0.4f, 1)));
}

} // namespace
} // namespace wf::test

#endif
