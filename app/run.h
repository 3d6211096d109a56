// The commands of the `wayfinder` program.
#pragma once

#include <string>

namespace wf {

struct RunOptions {
    std::string project;
    std::string scene;
    int frames = 600;
    double dt = 0.02;
    std::string input;
    std::string prefs;
    bool trace = false;
    std::string dump;
    unsigned seed = 0;
};

/// The bundled content folder.
std::string defaultProjectDir();
int runHeadless(const RunOptions& o);
int runCheck(const std::string& project);
int runComponents(bool json);

} // namespace wf
