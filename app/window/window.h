// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, vsync on, fullscreen
// on request (F11 or Alt+Enter toggle it).
#pragma once

#include "engine/core/math.h"

#include <string>

struct SDL_Window;

namespace wf::play {

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window (`width` x `height` window units, shrunk to the display when
    /// `fitDisplay`); on failure `error` says what is missing.
    bool open(const std::string& title, int width, int height, bool fitDisplay, bool fullscreen,
              std::string& error);
    /// The drawable size in pixels, and the size in window units (mouse coordinates).
    Vec2 pixelSize() const;
    Vec2 windowSize() const;
    void toggleFullscreen();
    bool fullscreen() const;
    void swap();
    SDL_Window* sdl() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace wf::play
