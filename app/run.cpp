#include "app/run.h"

#include "app/assets/check.h"
#include "app/dump.h"
#include "app/script.h"
#include "engine/core/reflect.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/loader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

#ifndef WF_SOURCE_CONTENT_DIR
#define WF_SOURCE_CONTENT_DIR "content"
#endif

namespace wf {

namespace fs = std::filesystem;

/// The longest frame a run takes: every frame runs dt / fixedTimestep physics steps.
constexpr double kMaxDt = 60;

std::string defaultProjectDir() {
    if (const char* env = std::getenv("WAYFINDER_CONTENT"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "wayfinder" / "content";
        if (fs::exists(installed / "game.yaml")) return installed.string();
    }
    return WF_SOURCE_CONTENT_DIR;
}

namespace {

class TraceHost : public Host {
  public:
    explicit TraceHost(bool trace) : trace_(trace) {}
    void event(int frame, std::string_view cat, std::string_view text) override {
        if (trace_) {
            std::cout << frame << ' ' << cat;
            if (!text.empty()) std::cout << ": " << text;
            std::cout << '\n';
        } else if (cat == "log") {
            std::cout << text << '\n';
        } else if (cat == "warning") {
            std::cout << "warning: " << text << '\n';
        }
    }

  private:
    bool trace_;
};

int reportFaults(const std::vector<LoadFault>& faults) {
    for (auto& f : faults)
        std::cerr << f.text() << '\n';
    return 2;
}

} // namespace

int runHeadless(const RunOptions& o) {
    std::vector<LoadFault> faults;
    ProjectDesc project;
    std::string dir = o.project.empty() ? defaultProjectDir() : o.project;
    loadProject(dir, project, faults, false);
    if (!faults.empty()) return reportFaults(faults);
    if (!o.scene.empty() && project.buildIndexOf(o.scene) < 0)
        faults.push_back({"--scene", 0, "unknown scene '" + o.scene + "' (not in the build list)"});
    if (o.frames < 0) faults.push_back({"--frames", 0, "must not be negative"});
    if (!(o.dt > 0))
        faults.push_back({"--dt", 0, "must be positive"});
    else if (!(o.dt <= kMaxDt)) // also infinity: the physics steps due would never end
        faults.push_back(
            {"--dt", 0, "must be at most " + std::to_string(static_cast<int>(kMaxDt)) + " seconds"});
    if (!o.dump.empty()) {
        // Found now rather than after the run, which would have written the preferences.
        fs::path dump(o.dump), folder = dump.parent_path().empty() ? fs::path(".") : dump.parent_path();
        std::error_code ec;
        if (fs::is_directory(dump, ec))
            faults.push_back({o.dump, 0, "cannot write the state dump (it is a folder)"});
        else if (!fs::is_directory(folder, ec))
            faults.push_back({o.dump, 0, "cannot write the state dump (no folder " + folder.string() + ")"});
    }
    Script script;
    if (!o.input.empty()) parseScript(o.input, project, script, faults);
    if (!faults.empty()) return reportFaults(faults);

    TraceHost host(o.trace);
    Prefs prefs(o.prefs);
    std::string prefsWarning = prefs.open();
    Engine engine(project, host, prefs, o.seed);
    if (!prefsWarning.empty()) engine.warning(prefsWarning);
    engine.begin(o.scene);
    ScriptPlayer player(script);
    for (int k = 0; k < o.frames; ++k) {
        engine.runFrame(o.dt, [&] { player.apply(engine, k); });
        if (engine.quitRequested()) break;
    }
    std::cout.flush();
    if (!o.dump.empty()) {
        std::ofstream out(o.dump);
        out << dumpState(engine).dump(1) << '\n';
        if (!out) {
            std::cerr << o.dump << ": cannot write the state dump\n";
            return 2;
        }
    }
    return 0;
}

int runCheck(const std::string& projectArg) {
    std::vector<LoadFault> faults;
    ProjectDesc project;
    std::string dir = projectArg.empty() ? defaultProjectDir() : projectArg;
    // Every asset is decoded as `play` decodes it before its window opens.
    if (loadProject(dir, project, faults, true)) checkAssets(project, faults, project.notes);
    if (!faults.empty()) return reportFaults(faults);
    for (auto& n : project.notes)
        std::cout << "warning: " << n.text() << '\n';
    std::size_t objects = 0;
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
