// The input script of `wayfinder run`: one action a line, `FRAME ACTION ARGS...`.
#pragma once

#include "engine/core/values.h"
#include "engine/scene/scene.h"

#include <functional>
#include <string>
#include <vector>

namespace wf {

class Engine;

struct ScriptAction {
    int frame = 0;
    int line = 0;
    std::string action; // key axis touch mouse press release click call move
    std::vector<std::string> args;
    Value arg; // the call's argument
};

struct Script {
    std::string file;
    std::vector<ScriptAction> actions; // sorted by frame, file order kept
};

/// Parses a script; faults name the file and line. Object ids must exist in some scene of
/// the project (or be a template instance id), types and operations in the registry.
bool parseScript(const std::string& path, const ProjectDesc& project, Script& out,
                 std::vector<LoadFault>& faults);
bool parseScriptText(const std::string& text, const std::string& file, const ProjectDesc& project,
                     Script& out, std::vector<LoadFault>& faults);

/// The words of a script line after its frame number ("click Go"): parsed again, the same
/// action.
std::string actionText(const ScriptAction& a);
/// A coordinate or axis value in a script line: read back, it is the same float.
std::string scriptNumber(float v);

/// Applies the actions of one frame. `click` releases in the next frame.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(const Script& s) : script_(s) {}
    /// `applied` hears of each action of the frame as it is applied.
    void apply(Engine& e, int frame, const std::function<void(const ScriptAction&)>& applied = {});

  private:
    const Script& script_;
    std::size_t next_ = 0;
    std::vector<std::string> releaseNext_;
};

} // namespace wf
