// UI text through SDL2_ttf: one font file, opened at every pixel size the labels ask for.
#pragma once

#include "app/assets/image.h"

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace wf::play {

/// The font UI labels use unless --font names another.
inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

enum class TextAlign { Left, Center, Right };
TextAlign textAlign(const std::string& alignment);

class Fonts {
  public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// Starts the text engine and checks that the font file opens; on failure `error` says
    /// what is missing.
    bool open(const std::string& path, std::string& error);
    /// White text on a clear background, wrapped at `wrapWidth` pixels (0: one line per
    /// line of the text). False for an empty text or when nothing can be drawn.
    bool render(const std::string& text, int pixelSize, int wrapWidth, TextAlign align,
                assets::ImageData& out);

  private:
    TTF_Font* font(int size);
    std::string path_;
    bool started_ = false;
    std::map<int, TTF_Font*> fonts_;
};

} // namespace wf::play
