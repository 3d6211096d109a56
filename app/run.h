// The commands of the `wayfinder` program.
#pragma once

#include "app/session.h"

#include <string>

namespace wf {

/// `run`'s defaults.
constexpr int kRunFrames = 600;
constexpr double kRunDt = 0.02;
constexpr unsigned kRunSeed = 0;

struct RunOptions : SessionOptions {
    RunOptions() {
        frames = kRunFrames;
        dt = kRunDt;
        seed = kRunSeed;
    }
    bool trace = false;
};

int runHeadless(const RunOptions& o);
int runCheck(const std::string& project);
int runComponents(bool json);

} // namespace wf
