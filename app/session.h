// What `run` and `play` share: their options, the checks of those options (every fault
// found before the first frame, with the same wording for both commands), the project and
// script a session plays, and the state dump it writes at its end.
#pragma once

#include "app/script.h"
#include "engine/scene/scene_desc.h"

#include <optional>
#include <string>
#include <vector>

namespace wf {

class Engine;

/// The longest frame a session takes: every frame runs dt / fixedTimestep physics steps.
constexpr double kMaxDt = 60;

struct SessionOptions {
    std::string project;
    std::string scene;
    /// Frames to run; `play` takes 0 as "until the window closes".
    int frames = 0;
    /// Every frame's delta time; unset: `run` takes none (its default is set by RunOptions),
    /// `play` measures it.
    std::optional<double> dt;
    std::string input;
    std::string prefs;
    std::string dump;
    /// Unset: a new seed each session (`play` only; `run` defaults to 0).
    std::optional<unsigned> seed;
};

/// A file the session writes besides the dump, checked with it: `what` names it in the
/// fault ("the screenshot").
struct SessionOutput {
    std::string option; // "--screenshot"
    std::string path;
    std::string what;
};

/// What a command checks besides the options every session has.
struct SessionChecks {
    /// Look for every asset file the project names (the window opens them).
    bool assets = false;
    std::vector<SessionOutput> outputs;
    /// Faults of the command's own options, reported with the shared ones.
    std::vector<LoadFault> options;
};

/// What a session plays from.
struct SessionSource {
    ProjectDesc project;
    Script script;
};

/// Loads the project, checks the options against it (--scene, --frames, --dt, then the
/// command's own), checks that every output can be written (the dump, then the command's)
/// and that no two files of the session are one, then reads the input script. Returns
/// false, with the faults, when anything is wrong; the project's own faults come alone.
bool prepareSession(const SessionOptions& o, const SessionChecks& checks, SessionSource& source,
                    std::vector<LoadFault>& faults);

/// Prints one line per fault on standard error; returns exit status 2.
int reportFaults(const std::vector<LoadFault>& faults);

/// Writes the state dump when the session has one; false (said on standard error) when it
/// could not be written.
bool writeSessionDump(Engine& e, const std::string& path);

/// The bundled content folder.
std::string defaultProjectDir();

} // namespace wf
