// What the page's address asks of the game besides playing it from the splash:
// ?scene=NAME&walk=1&dt=0.0166667&stats=1 starts a level directly, holds the walk forward,
// gives every frame the same game time and keeps each frame's figures, for measuring levels
// in a browser (tools/perf/web_levels.py). A plain address asks for none of it.
#pragma once

#include "engine/scene/scene_desc.h"

#include <optional>
#include <string>
#include <vector>

namespace wf::web {

struct PageOptions {
    /// The scene to start in (checked against the build list as `--scene` is); empty: the first.
    std::string scene;
    /// Hold the Vertical axis at 1 from frame 5, as `5 axis Vertical 1` in an input script.
    bool walk = false;
    /// Every frame's game time in seconds (checked as `--dt` is); unset: the time since the
    /// last frame. A fixed one makes a walk the same at any frame rate.
    std::optional<double> dt;
    /// Keep every frame's times and draw counts for wf_web_stats, and wait for the GPU at
    /// the end of each frame so that its work is in the frame's time.
    bool stats = false;
};

/// The options in the page's address (location.search); a parameter with a value it cannot
/// take is a fault naming it (`?walk`).
PageOptions readPageOptions(std::vector<LoadFault>& faults);

/// The input script that `walk` plays.
inline constexpr const char* kWalkScript = "5 axis Vertical 1\n";

} // namespace wf::web
