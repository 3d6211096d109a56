#include "app/session.h"

#include "app/dump.h"
#include "engine/scene/loader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

#ifndef WF_SOURCE_CONTENT_DIR
#define WF_SOURCE_CONTENT_DIR "content"
#endif

namespace wf {

namespace fs = std::filesystem;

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

int reportFaults(const std::vector<LoadFault>& faults) {
    for (auto& f : faults)
        std::cerr << f.text() << '\n';
    return 2;
}

namespace {

// Found now rather than when the session ends, by which time it would have played and
// written the preferences.
void checkOutput(const std::string& path, const std::string& what, std::vector<LoadFault>& faults) {
    if (path.empty()) return;
    fs::path p(path), folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        faults.push_back({path, 0, "cannot write " + what + " (it is a folder)"});
        return;
    }
    if (!fs::is_directory(folder, ec)) {
        faults.push_back({path, 0, "cannot write " + what + " (no folder " + folder.string() + ")"});
        return;
    }
    // The file itself is opened for writing now: one that exists without being changed, one
    // that does not is made and removed again.
    bool existed = fs::exists(fs::symlink_status(p, ec));
    int fd = ::open(path.c_str(),
                    existed ? (O_WRONLY | O_CLOEXEC) : (O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC), 0644);
    if (fd < 0) {
        faults.push_back({path, 0, "cannot write " + what + " (" + std::strerror(errno) + ")"});
        return;
    }
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    // Files not made yet: the same path once the folders are resolved.
    fs::path x = fs::weakly_canonical(a, ec), y = fs::weakly_canonical(b, ec);
    return !ec && x == y;
}

} // namespace

bool prepareSession(const SessionOptions& o, const SessionChecks& checks, SessionSource& source,
                    std::vector<LoadFault>& faults) {
    ProjectDesc& project = source.project;
    loadProject(o.project.empty() ? defaultProjectDir() : o.project, project, faults, checks.assets);
    if (!faults.empty()) return false;
    if (!o.scene.empty() && project.buildIndexOf(o.scene) < 0)
        faults.push_back({"--scene", 0, "unknown scene '" + o.scene + "' (not in the build list)"});
    if (o.frames < 0) faults.push_back({"--frames", 0, "must not be negative"});
    if (o.dt) {
        if (!(*o.dt > 0))
            faults.push_back({"--dt", 0, "must be positive"});
        else if (!(*o.dt <= kMaxDt)) // also infinity: the physics steps due would never end
            faults.push_back(
                {"--dt", 0, "must be at most " + std::to_string(static_cast<int>(kMaxDt)) + " seconds"});
    }
    faults.insert(faults.end(), checks.options.begin(), checks.options.end());
    checkOutput(o.dump, "the state dump", faults);
    for (const SessionOutput& out : checks.outputs)
        checkOutput(out.path, out.what, faults);
    // Two of the session's files that are one: a later write would destroy the other.
    std::vector<std::pair<std::string, std::string>> files = {
        {"--input", o.input}, {"--prefs", o.prefs}, {"--dump", o.dump}};
    for (const SessionOutput& out : checks.outputs)
        files.emplace_back(out.option, out.path);
    for (std::size_t i = 1; i < files.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (!files[i].second.empty() && !files[j].second.empty() &&
                sameFile(files[i].second, files[j].second)) {
                faults.push_back({files[i].first, 0, "names the same file as " + files[j].first});
                break;
            }
    if (!o.input.empty()) parseScript(o.input, project, source.script, faults);
    return faults.empty();
}

bool writeSessionDump(Engine& e, const std::string& path) {
    if (path.empty()) return true;
    std::ofstream out(path);
    // Bytes that are not UTF-8 never reach the dump from content (the loader refuses them);
    // should any come from elsewhere, they are replaced rather than abort the write.
    out << dumpState(e).dump(1, ' ', false, Json::error_handler_t::replace) << '\n';
    out.close(); // a full disk shows when the last bytes are written
    if (!out) {
        std::cerr << path << ": cannot write the state dump\n";
        return false;
    }
    return true;
}

} // namespace wf
