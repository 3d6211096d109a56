#include "app/window/window.h"

#include "engine/render/camera.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace wf::play {

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const std::string& title, int width, int height, bool fitDisplay, bool fullscreen,
                  std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // With no display SDL quietly falls back to a driver that shows nothing; a game that
    // nobody can see is a failure unless that driver was asked for (tests, screenshots).
    if (const char* d = SDL_GetCurrentVideoDriver();
        d && (std::string(d) == "offscreen" || std::string(d) == "dummy")) {
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (!asked || std::string(asked) != d) {
            error = "no display found (only SDL's '" + std::string(d) + "' driver, which shows nothing)";
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2, on an opaque canvas: the page must not show through where the picture's
    // alpha is below 1.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && std::string(driver) == "offscreen";
    // The display the window opens on: the one under the mouse, as a desktop opens windows.
    int display = 0;
    int mx = 0, my = 0;
    SDL_GetGlobalMouseState(&mx, &my);
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect b;
        SDL_Point p{mx, my};
        if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_PointInRect(&p, &b)) display = i;
    }
    if (fitDisplay && !offscreen) {
        // A window larger than the desktop keeps the project's shape, smaller.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            double k = std::min({1.0, usable.w * 0.95 / width, usable.h * 0.95 / height});
            width = std::max(1, static_cast<int>(width * k));
            height = std::max(1, static_cast<int>(height * k));
        }
    }
    // High-DPI: the drawable has the screen's pixels (the UI scales by density); on the web
    // the page's style sizes the canvas.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int at = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    window_ = SDL_CreateWindow(title.c_str(), at, at, width, height, flags);
    if (!window_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
#ifdef __EMSCRIPTEN__
        error = std::string("no WebGL 2 context: ") + SDL_GetError();
#else
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
#endif
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (offscreen) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        fixedBuffer_ = glm::ivec2(w, h);
    }
    // Small enough for a portrait phone's shape on a desktop; the UI needs some room (but a
    // window asked to be smaller keeps its size).
    SDL_SetWindowMinimumSize(window_, std::min(width, 240), std::min(height, 240));
#ifndef __EMSCRIPTEN__
    // Adaptive vsync where the driver has it, else plain vsync. (The browser paces its own
    // frames.)
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
#endif
    return true;
}

Vec2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {std::max(1, w), std::max(1, h)};
}

Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {std::max(1, w), std::max(1, h)};
}

float Window::dpi() const {
    float diagonal = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0))
        return 0;
    // SDL counts the display's own units; the drawable may hold more pixels than those.
    return diagonal * pixelSize().x / windowSize().x;
}

glm::vec4 safeMargins(Vec2 size, float pxPerDp) {
    float ends = 24 * pxPerDp, sides = 8 * pxPerDp;
    return size.x >= size.y ? glm::vec4(ends, sides, ends, sides) : glm::vec4(sides, ends, sides, ends);
}

void describeScreen(const Window& window) {
    Vec2 size = window.pixelSize();
    setScreenSize(size);
    setScreenDpi(window.dpi());
    setScreenSafeInsets(glm::round(safeMargins(size, pixelsPerDp())));
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace wf::play
