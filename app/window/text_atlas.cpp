/*
 * Hands out positions by arithmetic alone: place finds or opens a shelf and advances its fill
 * mark, without touching pixels. padded separately builds a picture with its border included.
 */
#include "app/window/text_atlas.h"

#include <algorithm>
#include <cstring>

namespace wf::play {

using assets::ImageData;

std::optional<glm::ivec2> TextAtlas::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // The lowest shelf that takes the block wastes the least height.
    Shelf* best = nullptr;
    // With room in shelves 20 and 32 high, a block 18 high goes into the 20; equal heights keep
    // the earlier shelf.
    for (Shelf& s : shelves_)
        if (s.height >= h && s.used + w <= width_ && (!best || s.height < best->height)) best = &s;
    if (!best) {
        if (bottom_ + h > height_) return std::nullopt;
        shelves_.push_back({bottom_, h, 0});
        bottom_ += h;
        // Taken after push_back, which may move the shelves in memory.
        best = &shelves_.back();
    }
    glm::ivec2 at(best->used, best->y);
    best->used += w;
    return at;
}

void TextAtlas::clear() {
    shelves_.clear();
    bottom_ = 0;
    ++generation_;
}

ImageData padded(const ImageData& img, int pad) {
    ImageData out;
    out.width = img.width + 2 * pad;
    out.height = img.height + 2 * pad;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // An empty picture has no edge texel to repeat, so the border stays zeroed.
    if (img.width <= 0 || img.height <= 0) return out;
    for (int y = 0; y < out.height; ++y) {
        // Clamping repeats the edges: with pad 2 and height 10, row 0 reads row 0 and row 13 reads
        // row 9.
        int sy = std::clamp(y - pad, 0, img.height - 1);
        for (int x = 0; x < out.width; ++x)
            std::memcpy(out.pixel(x, y), img.pixel(std::clamp(x - pad, 0, img.width - 1), sy), 4);
    }
    return out;
}

} // namespace wf::play
