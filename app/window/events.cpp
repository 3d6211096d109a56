/*
 * Reads SDL's queue until it is empty, passing input on to the InputQueue and keeping window state
 * in the public fields for the caller to check after pump returns. It handles events much as
 * EventPump::poll does, but Escape goes through as an ordinary key and stop signals are not looked
 * at. running only ever goes from true to false here, while focused and minimised follow the
 * window both ways.
 */
#include "app/window/events.h"

#include <SDL.h>

namespace wf::play {

void WindowEvents::pump(Window& window, InputQueue& queue) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused = false;
                queue.releaseAll();
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused = true;
            } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                minimised = true;
            } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                       ev.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                // A minimised window may come back maximised, so either event ends the minimised
                // state.
                minimised = false;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key gives one press and a held F11 toggles only
            // once.
            if (ev.key.repeat) break;
            bool down = ev.type == SDL_KEYDOWN;
            SDL_Keycode sym = ev.key.keysym.sym;
            bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
            if (sym == SDLK_F11 || (enter && (ev.key.keysym.mod & KMOD_ALT))) {
                // Toggles on the press alone; the release is swallowed too, so it neither toggles
                // back nor reaches the game.
                if (down) window.toggleFullscreen();
                break;
            }
            queue.key(keyName(sym), down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            queue.mouseButton(
                ev.type == SDL_MOUSEBUTTONDOWN,
                windowToScreen(Vec2(ev.button.x, ev.button.y), window.windowSize(), window.pixelSize()));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            // Mouse positions come in window units, which can differ from pixels on a high-density
            // display, so both sizes are passed.
            queue.mouseMove(
                windowToScreen(Vec2(ev.motion.x, ev.motion.y), window.windowSize(), window.pixelSize()));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                         : TouchPhase::Moved;
            long long id = static_cast<long long>(ev.tfinger.touchId) * 1000003LL +
                           static_cast<long long>(ev.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window, 0 to 1, so the pixel size
            // alone is enough here.
            queue.finger(id, phase, fingerToScreen(Vec2(ev.tfinger.x, ev.tfinger.y), window.pixelSize()));
            break;
        }
        default:
            break;
        }
    }
}

} // namespace wf::play
