// `wayfinder play`: the game in a window.
#pragma once

#include <functional>
#include <string>

namespace wf {

struct PlayOptions {
    std::string project;
    std::string scene;
    std::string prefs;
    std::string input;
    int frames = 0;
    std::string screenshot;
    std::string size;
    bool fullscreen = false;
    /// Every frame's delta time in seconds; 0: the measured time, at most 0.1 s a frame.
    double dt = 0;
    /// The state dump, written when the window closes (as `run --dump`).
    std::string dump;
    /// The font of UI text (default: DejaVu Sans).
    std::string font;
    /// Seed of the game's random numbers; negative: a new one each session.
    long long seed = -1;
    /// Print the time a frame takes, when the window closes.
    bool stats = false;
    /// Called before each frame reads the window's events (tests push events here).
    std::function<void(int frame)> beforeFrame;
};

int runPlay(const PlayOptions& o);

} // namespace wf
