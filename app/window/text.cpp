/*
 * Turns UTF-8 strings into tightly packed RGBA pictures. A successful open comes first: it starts
 * SDL_ttf and stores the path from which font later opens a handle for each new size, and render
 * draws with that handle. The handles stay in one map until the destructor closes them, which has
 * to happen before SDL_ttf itself shuts down.
 */
#include "app/window/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace wf::play {

using assets::ImageData;

// Any other name, an empty one included, gives Center.
TextAlign textAlign(const std::string& a) {
    if (a == "left") return TextAlign::Left;
    if (a == "right") return TextAlign::Right;
    return TextAlign::Center;
}

Fonts::~Fonts() {
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

bool Fonts::open(const std::string& path, std::string& error) {
    if (!started_) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start the text engine: ") + TTF_GetError();
            return false;
        }
        started_ = true;
    }
    path_ = path;
    // Opening one size here makes a bad path fail at once, with a message, rather than at the
    // first label.
    if (!font(16)) {
        error = "cannot open the UI font " + path + ": " + TTF_GetError() +
                " (install fonts-dejavu-core, or name a .ttf file with --font)";
        return false;
    }
    return true;
}

TTF_Font* Fonts::font(int size) {
    // Clamped before the lookup, so out-of-range sizes share an entry: 600 and 900 both use 512.
    size = std::clamp(size, 1, 512);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
    // A failed open is stored as null too, so that size is not tried again.
    fonts_[size] = f;
    return f;
}

bool Fonts::render(const std::string& text, int pixelSize, int wrapWidth, TextAlign align, ImageData& out) {
    if (text.empty()) return false;
    TTF_Font* f = font(pixelSize);
    if (!f) return false;
    // Alignment is a setting of the handle, which labels of the same size share, so it is set
    // again before each drawing.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, std::max(0, wrapWidth));
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may be larger than width * 4, while the output
    // has no gaps between rows.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * out.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace wf::play
