/*
 * Turns scene texts into a project on disk, loads it and runs it in an engine whose events are
 * recorded for the tests to query. The constructor writes, loads and begins the start scene, but
 * creates no engine when loading reports faults. run, step and obj all go through that engine, so
 * tests assert ok() before using them.
 */
#include "support/fixture.h"

#include "engine/core/reflect.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace wf::test {

namespace fs = std::filesystem;

// Event "log" with text "hi" in frame 3 is stored as "log: hi" and as "3 log: hi"; without text
// the colon is dropped.
void RecordingHost::event(int frame, std::string_view cat, std::string_view text) {
    std::string l(cat);
    if (!text.empty()) l += ": " + std::string(text);
    lines.push_back(l);
    framed.push_back(std::to_string(frame) + " " + l);
}

// The process id separates test programs running side by side, and the counter separates calls
// within one. Leftovers under the same name are removed first.
std::string tempDir() {
    static std::atomic<int> n{0};
    fs::path p =
        fs::temp_directory_path() / ("wf-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

std::string writeProject(const std::vector<std::pair<std::string, std::string>>& scenes,
                         const std::string& gameExtra) {
    std::string dir = tempDir();
    fs::create_directories(fs::path(dir) / "scenes");
    std::ofstream g(fs::path(dir) / "game.yaml");
    g << "scenes: [";
    // Builds a list such as [A, B]; each name is also the scene's file name, and gameExtra follows
    // as further top-level YAML.
    for (std::size_t i = 0; i < scenes.size(); ++i)
        g << (i ? ", " : "") << scenes[i].first;
    g << "]\n" << gameExtra << "\n";
    // The temporary stream closes at the end of the statement, so each scene file is complete
    // before the directory is returned.
    for (auto& [name, text] : scenes)
        std::ofstream(fs::path(dir) / "scenes" / (name + ".yaml")) << text;
    return dir;
}

TestGame::TestGame(std::initializer_list<std::pair<std::string, std::string>> scenes,
                   const std::string& gameExtra, const std::string& prefsPath, const std::string& startScene)
    : TestGame(std::vector<std::pair<std::string, std::string>>(scenes), gameExtra, prefsPath, startScene) {}

TestGame::TestGame(const std::vector<std::pair<std::string, std::string>>& scenes,
                   const std::string& gameExtra, const std::string& prefsPath, const std::string& startScene)
    : prefs_(prefsPath) {
    std::string dir = writeProject(scenes, gameExtra);
    loadProject(dir, project_, faults_, false);
    if (!faults_.empty()) return;
    prefs_.open();
    engine_ = std::make_unique<Engine>(project_, host_, prefs_, 0);
    engine_->begin(startScene);
}

TestGame::~TestGame() = default;

void TestGame::run(int n, const std::string& scriptText, double dt) {
    auto script = std::make_unique<Script>();
    std::vector<LoadFault> f;
    if (!scriptText.empty()) parseScriptText(scriptText, "script", project_, *script, f);
    // Script faults join the load faults, and the frames still run.
    for (auto& e : f)
        faults_.push_back(e);
    // Script frames count from this run's first frame, like a fresh `wayfinder run`.
    ScriptPlayer player(*script);
    int first = engine_->frame();
    for (int k = 0; k < n; ++k) {
        engine_->runFrame(dt, [&] { player.apply(*engine_, engine_->frame() - first); });
        // A quit request ends the run early, so fewer than n frames may be played.
        if (engine_->quitRequested()) break;
    }
    // Keeps the script alive as long as the fixture; moving the pointer does not move the script
    // itself.
    scripts_.push_back(std::move(script));
}

void TestGame::step(const std::function<void()>& actions, double dt) {
    engine_->runFrame(dt, actions);
}

GameObject* TestGame::obj(const std::string& id) {
    return engine_->scene().findById(id);
}

// Matches the whole line, category included, not a part of it.
bool TestGame::has(const std::string& line) const {
    return std::find(host_.lines.begin(), host_.lines.end(), line) != host_.lines.end();
}

int TestGame::count(const std::string& line) const {
    return static_cast<int>(std::count(host_.lines.begin(), host_.lines.end(), line));
}

// Both lists are cleared together, so their entries keep matching by index.
void TestGame::clearEvents() {
    host_.lines.clear();
    host_.framed.clear();
}

} // namespace wf::test
