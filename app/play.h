// `wayfinder play`: the game in a window.
#pragma once

#include "app/session.h"

#include <functional>
#include <string>

namespace wf {

/// `run`'s options, where frames 0 plays until the window closes, an unset dt is measured
/// (at most kMaxMeasuredDt a frame) and an unset seed is a new one each session.
struct PlayOptions : SessionOptions {
    std::string screenshot;
    std::string size;
    bool fullscreen = false;
    /// The font of UI text (default: DejaVu Sans).
    std::string font;
    /// Print the time a frame takes, when the window closes.
    bool stats = false;
    /// Write what reached the game as an input script that `run` replays.
    std::string record;
    /// Called before each frame reads the window's events (tests push events here).
    std::function<void(int frame)> beforeFrame;
};

/// The longest frame a measured clock gives the game: a longer stall (the window dragged,
/// the machine asleep) is not simulated, as physics would spiral.
constexpr double kMaxMeasuredDt = 0.1;

int runPlay(const PlayOptions& o);

} // namespace wf
