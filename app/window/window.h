// The game's window: SDL2 with an OpenGL 3.3 core context, resizable to any shape (portrait
// too), vsync on, fullscreen on request (F11 or Alt+Enter toggle it). Its default size is
// the project's screen, shrunk to fit the display it opens on (the one under the mouse).
#pragma once

#include "engine/core/math.h"

#include <optional>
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
    /// The pixels per inch of the display the window is on, 0 when the platform does not say.
    float dpi() const;
    void toggleFullscreen();
    bool fullscreen() const;
    void swap();
    SDL_Window* sdl() const { return window_; }
    /// The size of the window's own buffer where it keeps the one it was opened with (SDL's
    /// offscreen driver draws into a buffer of a fixed size); none where it follows the window.
    std::optional<glm::ivec2> fixedBufferSize() const { return fixedBuffer_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::optional<glm::ivec2> fixedBuffer_;
};

/// The margins (left, bottom, right, top, in pixels) that keep anchored UI clear of a notch
/// and rounded corners. SDL 2 reports no safe area, so they are fixed: 24 dp at both ends of
/// the screen's long axis (where a notch or a home bar sits, whichever way a phone is held)
/// and 8 dp along its long sides (where only the corners round off).
glm::vec4 safeMargins(Vec2 pixelSize, float pixelsPerDp);

/// Tells the running game the window's screen: its size in pixels, the display's density
/// and the safe margins.
void describeScreen(const Window& window);

} // namespace wf::play
