// The window's events in the game's terms: SDL's queue read into the input queue, with what
// the window itself is told (closed, focus, minimised, the fullscreen keys) kept here. The
// desktop loop and the browser's frames read it alike.
#pragma once

#include "app/window/input_queue.h"
#include "app/window/window.h"

namespace wf::play {

struct WindowEvents {
    bool running = true;
    bool focused = true;
    bool minimised = false;

    /// Reads every pending event: input goes to `queue`, F11 and Alt+Enter toggle the
    /// window's fullscreen, a lost focus lets go of everything held.
    void pump(Window& window, InputQueue& queue);
};

} // namespace wf::play
