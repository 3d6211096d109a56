// Pictures in memory: decoding textures and sprites, writing screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wf::assets {

/// RGBA pixels, 8 bits a channel, top row first.
struct ImageData {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

/// Decodes a PNG, JPEG, BMP, TGA or GIF file; on failure `error` says why.
bool loadImage(const std::string& path, ImageData& out, std::string& error);
/// Writes a PNG; false when the file cannot be written.
bool writePng(const std::string& path, const ImageData& image);

} // namespace wf::assets
