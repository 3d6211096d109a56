// The input script of `wayfinder run`: parsed against a small project and, when it parses,
// played for the frames it names (at most kMaxFrames) the way the runner plays it, so that
// the values the parser lets through also reach the actions that use them.
#include "fuzz_support.h"

#include "app/script.h"
#include "engine/core/reflect.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/loader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr int kMaxFrames = 8;

// Objects of every kind the script names: UI with a button, components with operations
// taking an int, a string, an object and none, and a template whose instances are ids too.
const char* kMainScene = R"(objects:
  - name: Main Camera
    id: cam
    tag: MainCamera
    position: [0, 1, -10]
    components:
      - type: Camera
  - name: Crate
    id: crate
    position: [0, 0, 0]
    components:
      - type: BoxCollider
      - type: Animator
      - type: AudioSource
  - name: Menu
    id: menu
    components:
      - type: SceneManaging
  - name: Bar
    id: bar
    components:
      - type: btnScale
  - name: Button
    id: button
    components:
      - type: RectTransform
      - type: Image
      - type: Button
        onClick:
          - {target: menu, component: SceneManaging, call: ChangeScene, arg: 1}
  - name: Label
    id: label
    components:
      - type: RectTransform
      - type: Text
templates:
  - name: Shot
    id: Shot
    components:
      - type: SphereCollider
)";

class NullHost : public wf::Host {
  public:
    void event(int, std::string_view, std::string_view) override {}
};

const wf::ProjectDesc& project() {
    static const wf::ProjectDesc p = [] {
        namespace fs = std::filesystem;
        std::string dir = (fs::path(wf::fuzz::scratchDir()) / "project").string();
        fs::create_directories(fs::path(dir) / "scenes");
        wf::fuzz::writeFile(dir + "/game.yaml", "scenes: [Main, Other]\n");
        wf::fuzz::writeFile(dir + "/scenes/Main.yaml", kMainScene);
        wf::fuzz::writeFile(dir + "/scenes/Other.yaml", "objects:\n  - name: Far\n    id: far\n");
        wf::ProjectDesc desc;
        std::vector<wf::LoadFault> faults;
        wf::loadProject(dir, desc, faults, false);
        for (auto& f : faults)
            std::fprintf(stderr, "%s\n", f.text().c_str());
        if (!faults.empty()) std::abort();
        return desc;
    }();
    return p;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::registerAllTypes();
    project();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wf;
    Script script;
    std::vector<LoadFault> faults;
    if (!parseScriptText(fuzz::bytesOf(data, size), "input.txt", project(), script, faults)) {
        for (auto& f : faults)
            (void)f.text();
        return 0;
    }
    int frames = 1;
    for (auto& a : script.actions)
        frames = std::max(frames, std::min(a.frame, kMaxFrames - 1) + 2);
    NullHost host;
    Prefs prefs;
    Engine engine(project(), host, prefs, 0);
    engine.begin();
    ScriptPlayer player(script);
    for (int k = 0; k < frames && !engine.quitRequested(); ++k)
        engine.runFrame(0.02, [&] { player.apply(engine, k); });
    return 0;
}
