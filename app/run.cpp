/*
 * Carries out the commands that need no window: a headless run, a check of a project's content and
 * a list of the component types. A run prepares the project and script first, then builds host,
 * preferences and engine, each needed by the next, and lets the script player act inside each
 * frame. The functions return the program's exit code.
 */
#include "app/run.h"

#include "app/assets/check.h"
#include "app/dump.h"
#include "app/script.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/loader.h"

#include <iostream>

namespace wf {

namespace {

// Prints the engine's events. With trace each event is a line such as `12 log: hello`; without it
// only logs and warnings are shown, with no frame number, and other categories are dropped.
class TraceHost : public Host {
  public:
    explicit TraceHost(bool trace) : trace_(trace) {}
    void event(int frame, std::string_view cat, std::string_view text) override {
        // One event a line, whatever a name or a link holds.
        if (trace_) {
            std::cout << frame << ' ' << cat;
            if (!text.empty()) std::cout << ": " << printable(text);
            std::cout << '\n';
        } else if (cat == "log") {
            std::cout << printable(text) << '\n';
        } else if (cat == "warning") {
            std::cout << "warning: " << printable(text) << '\n';
        }
    }

  private:
    bool trace_;
};

} // namespace

int runHeadless(const RunOptions& o) {
    std::vector<LoadFault> faults;
    SessionSource source;
    if (!prepareSession(o, {}, source, faults)) return reportFaults(faults);
    const ProjectDesc& project = source.project;

    TraceHost host(o.trace);
    Prefs prefs(o.prefs);
    // The warning waits until there is an engine to send it, so that it is printed through the
    // host as other warnings are.
    std::string prefsWarning = prefs.open();
    Engine engine(project, host, prefs, o.seed.value_or(kRunSeed));
    if (!prefsWarning.empty()) engine.warning(prefsWarning);
    engine.begin(o.scene);
    ScriptPlayer player(source.script);
    const double dt = o.dt.value_or(kRunDt);
    // k is the frame number the script's lines refer to, counted from 0. A request to quit ends
    // the loop after the frame that made it has run to its end.
    for (int k = 0; k < o.frames; ++k) {
        engine.runFrame(dt, [&] { player.apply(engine, k); });
        if (engine.quitRequested()) break;
    }
    // Written before standard output is tested, so that a closed pipe does not cost the dump.
    bool dumped = writeSessionDump(engine, o.dump);
    // Output that did not reach its reader (a full disk, a closed pipe) is no success.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "wayfinder: cannot write standard output\n";
        return 2;
    }
    return dumped ? 0 : 2;
}

int runCheck(const std::string& projectArg) {
    std::vector<LoadFault> faults;
    ProjectDesc project;
    std::string dir = projectArg.empty() ? defaultProjectDir() : projectArg;
    // Every asset is decoded as `play` decodes it before its window opens.
    if (loadProject(dir, project, faults, true)) checkAssets(project, faults, project.notes);
    // A fault ends the check here, so the warnings and the `ok` line below are printed only for a
    // project without faults.
    if (!faults.empty()) return reportFaults(faults);
    for (auto& n : project.notes)
        std::cout << "warning: " << n.text() << '\n';
    // What a load would warn of: scenes whose agents cannot have a navigation mesh.
    for (auto& name : project.scenes) {
        // Declared ahead of the scene that uses it, so that it is destroyed after the scene.
        ObjectSpace space;
        Scene scene(project.sceneDescs.at(name), project.buildIndexOf(name), space);
        std::vector<LoadFault> unused;
        scene.build(unused);
        if (std::string why = Navigation::check(scene); !why.empty()) std::cout << "warning: " << why << '\n';
    }
    std::size_t objects = 0;
    // Counts the top level of each scene; children are not in the number, hence "root objects" in
    // the output.
    for (auto& [n, d] : project.sceneDescs)
        objects += d.objects.size();
    std::cout << "ok: " << project.scenes.size() << " scenes, " << objects << " root objects in " << dir
              << '\n';
    return 0;
}

int runComponents(bool json) {
    Json all = describeComponents();
    if (json) {
        std::cout << all.dump(1) << '\n';
        return 0;
    }
    // The text is made from the same JSON, so the keys read here must match those
    // describeComponents writes.
    for (auto& t : all) {
        std::cout << t["type"].get<std::string>() << "  (" << t["module"].get<std::string>() << ")";
        if (!t["summary"].get<std::string>().empty()) std::cout << " - " << t["summary"].get<std::string>();
        std::cout << '\n';
        for (auto& f : t["fields"])
            std::cout << "    " << f["name"].get<std::string>() << ": " << f["type"].get<std::string>()
                      << " = " << f["default"].dump() << (f["kind"] == "state" ? "  [state]" : "") << '\n';
        for (auto& op : t["operations"]) {
            std::string arg = op["arg"].get<std::string>();
            std::cout << "    " << op["name"].get<std::string>() << "(" << (arg == "none" ? "" : arg)
                      << ")\n";
        }
    }
    return 0;
}

} // namespace wf
