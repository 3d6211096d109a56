// `wayfinder play`: the game in a window.
#pragma once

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
};

int runPlay(const PlayOptions& o);

} // namespace wf
