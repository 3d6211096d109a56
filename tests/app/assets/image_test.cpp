// Mipmap levels made on the CPU: the sizes the GL rules give (each side halved, rounded down,
// at least one pixel), and each pixel the rounded mean of the 2 x 2 it covers.
#ifdef WF_DECODES_ASSETS

#include "app/assets/image.h"

#include <gtest/gtest.h>

namespace wf::assets {
namespace {

ImageData filled(int w, int h, std::uint8_t (*value)(int x, int y, int k)) {
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k)
                img.pixel(x, y)[k] = value(x, y, k);
    return img;
}

TEST(Mipmaps, EachLevelHalvesTheSidesDownToOnePixel) {
    struct Case {
        int w, h, halfW, halfH;
    } cases[] = {{16, 16, 8, 8}, {480, 270, 240, 135}, {5, 3, 2, 1}, {1, 4, 1, 2}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        ImageData half = halved(filled(c.w, c.h, [](int, int, int) -> std::uint8_t { return 7; }));
        EXPECT_EQ(half.width, c.halfW) << c.w << "x" << c.h;
        EXPECT_EQ(half.height, c.halfH) << c.w << "x" << c.h;
        EXPECT_EQ(half.rgba.size(), static_cast<std::size_t>(c.halfW) * c.halfH * 4);
        EXPECT_EQ(half.rgba.front(), 7); // a flat picture stays flat
        EXPECT_EQ(half.rgba.back(), 7);
    }
}

TEST(Mipmaps, APixelIsTheRoundedMeanOfTheFourItCovers) {
    // Channel k of pixel (x, y): x * 10 + y * 100 + k, so every pixel and channel differs.
    ImageData img =
        filled(4, 2, [](int x, int y, int k) { return static_cast<std::uint8_t>(x * 10 + y * 100 + k); });
    ImageData half = halved(img);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(half.pixel(0, 0)[k], (0 + 10 + 100 + 110 + 4 * k + 2) / 4) << k;  // 55 + k
        EXPECT_EQ(half.pixel(1, 0)[k], (20 + 30 + 120 + 130 + 4 * k + 2) / 4) << k; // 75 + k
    }
    // A column of one pixel averages down the column only.
    ImageData column = filled(1, 2, [](int, int y, int) { return static_cast<std::uint8_t>(y ? 255 : 0); });
    EXPECT_EQ(halved(column).pixel(0, 0)[0], 128);
}

} // namespace
} // namespace wf::assets

#endif
