// Where labels' pictures go in the one texture they share: rows ("shelves") as tall as the
// tallest label placed in them, filled left to right. Sharing a texture lets consecutive UI
// elements draw as one batch; a software WebGL pays tens of microseconds a draw call however
// small. Space is not reused piece by piece: when a label no longer fits, the caller starts the
// atlas afresh (`clear`), and every label placed before is drawn into it again when next needed.
#pragma once

#include "app/assets/image.h"

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace wf::play {

class TextAtlas {
  public:
    /// An atlas of `width` x `height` texels.
    TextAtlas(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    /// Counts the clears: a place handed out in an earlier generation is no longer the label's.
    int generation() const { return generation_; }

    /// The top-left texel of a free `w` x `h` block, or none when no shelf has room (the atlas is
    /// full, or the block is larger than the atlas).
    std::optional<glm::ivec2> place(int w, int h);
    /// Every place free again.
    void clear();

  private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_;
    int generation_ = 0;
    int bottom_ = 0; // where the next shelf starts
    std::vector<Shelf> shelves_;
};

/// `img` with a border of `pad` texels round it that repeats its edge texels: linear filtering
/// at the picture's edge then reads what it would from a picture of its own clamped to its
/// edge, never a neighbour in the atlas.
assets::ImageData padded(const assets::ImageData& img, int pad);

} // namespace wf::play
