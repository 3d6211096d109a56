// A small game built from inline scene texts, run frame by frame, with every engine event
// recorded as "CATEGORY: TEXT" (and "FRAME CATEGORY: TEXT").
//
//   TestGame g({{"Main", R"(objects: [...])"}});
//   g.run(3, "1 key Space down");
//   EXPECT_TRUE(g.has("log: hello"));
#pragma once

#include "app/script.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/loader.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wf::test {

class RecordingHost : public Host {
  public:
    std::vector<std::string> lines;             // "CATEGORY: TEXT"
    std::vector<std::string> framed;            // "FRAME CATEGORY: TEXT"
    std::vector<std::pair<float, float>> mixes; // every music and effects level handed over
    void event(int frame, std::string_view cat, std::string_view text) override;
    void setMix(float music, float effects) override { mixes.emplace_back(music, effects); }
};

class TestGame {
  public:
    /// Scenes in build order: {name, scene file text}. `gameExtra` is appended to game.yaml.
    TestGame(std::initializer_list<std::pair<std::string, std::string>> scenes,
             const std::string& gameExtra = "", const std::string& prefsPath = "",
             const std::string& startScene = "");
    TestGame(const std::vector<std::pair<std::string, std::string>>& scenes,
             const std::string& gameExtra = "", const std::string& prefsPath = "",
             const std::string& startScene = "");
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;
    ~TestGame();

    /// Load faults (empty when the content is good).
    const std::vector<LoadFault>& faults() const { return faults_; }
    bool ok() const { return faults_.empty(); }

    Engine& engine() { return *engine_; }
    Prefs& prefs() { return prefs_; }
    RecordingHost& host() { return host_; }
    /// Runs n frames, applying an input script (in the contract's format) if given.
    void run(int n, const std::string& script = "", double dt = 0.02);
    /// Runs one frame with custom actions at the script's place.
    void step(const std::function<void()>& actions = {}, double dt = 0.02);

    GameObject* obj(const std::string& id);
    template <class T> T* comp(const std::string& id) {
        GameObject* o = obj(id);
        return o ? o->getComponent<T>() : nullptr;
    }

    const std::vector<std::string>& events() const { return host_.lines; }
    const std::vector<std::string>& framedEvents() const { return host_.framed; }
    bool has(const std::string& line) const;
    int count(const std::string& line) const;
    void clearEvents();

  private:
    ProjectDesc project_;
    std::vector<LoadFault> faults_;
    RecordingHost host_;
    Prefs prefs_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::unique_ptr<Script>> scripts_;
};

/// Writes a project folder under a fresh temporary directory; returns its path.
std::string writeProject(const std::vector<std::pair<std::string, std::string>>& scenes,
                         const std::string& gameExtra = "");
/// A fresh empty temporary directory.
std::string tempDir();

} // namespace wf::test
