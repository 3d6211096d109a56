// The bundled game: the cost of one headless frame of every scene of the build list (idle,
// and with the forward axis held so the player walks), of loading each scene again in a
// running engine, and of loading each scene file on its own (parse, check, build).
#include "app/run.h"
#include "bench/bench_setup.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/loader.h"
#include "game/common/names.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace wf {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const ProjectDesc& bundled() {
    static const ProjectDesc project = [] {
        bench::registerTypesOnce();
        ProjectDesc p;
        std::vector<LoadFault> faults;
        loadProject(defaultProjectDir(), p, faults, false);
        return p;
    }();
    return project;
}

void BM_LevelFrame(benchmark::State& state, const std::string& scene, bool walk) {
    const ProjectDesc& project = bundled();
    bench::NullHost host;
    Prefs prefs;
    std::unique_ptr<Engine> engine;
    auto actions = [&] {
        if (walk) engine->input().setAxis(names::kAxisVertical, 1);
    };
    auto start = [&] {
        engine.reset();
        engine = std::make_unique<Engine>(project, host, prefs);
        engine->begin(scene);
        for (int i = 0; i < 10; ++i) // start steps and the first routines
            engine->runFrame(0.02, actions);
    };
    start();
    // A walking player reaches the level's gate or falls; starting again every 5 s of game
    // time keeps the timed frames in the level.
    constexpr int kWalkFrames = 250;
    int frames = 0;
    std::set<std::string> seen;
    for (auto _ : state) {
        if (walk && ++frames == kWalkFrames) {
            state.PauseTiming();
            seen.insert(engine->scene().name());
            start();
            frames = 0;
            state.ResumeTiming();
        }
        engine->runFrame(0.02, actions);
    }
    seen.insert(engine->scene().name());
    state.counters["objects"] = static_cast<double>(engine->scene().objects().size());
    // Some scenes move on by themselves (the splash screen): name every scene timed.
    std::string label;
    for (auto& n : seen)
        label += (label.empty() ? "" : ",") + n;
    state.SetLabel(label);
}

void BM_LoadScene(benchmark::State& state, const std::string& dir, const std::string& scene) {
    bench::registerTypesOnce();
    for (auto _ : state) {
        ProjectDesc project;
        std::vector<LoadFault> faults;
        loadProject(dir, project, faults, false);
        bench::NullHost host;
        Prefs prefs;
        Engine engine(project, host, prefs);
        engine.begin(scene);
        benchmark::DoNotOptimize(engine.scene().objects().size());
    }
}

// A level loaded again in a running engine (the game's retry): the old scene unloads, the
// new one builds, and the next frame's physics step takes the old colliders out.
void BM_LevelReload(benchmark::State& state, const std::string& scene) {
    const ProjectDesc& project = bundled();
    bench::NullHost host;
    Prefs prefs;
    Engine engine(project, host, prefs);
    engine.begin(scene);
    engine.runFrame(0.02);
    for (auto _ : state) {
        engine.requestLoad(scene);
        engine.runFrame(0.02);
        engine.runFrame(0.02);
    }
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
}

// One benchmark per scene of the bundled build list.
const bool registered = [] {
    fs::path content = defaultProjectDir();
    Value game = parseValueText(readText(content / "game.yaml"), 1);
    const Value* list = game.get("scenes");
    if (!list) return false;
    std::string settings;
    for (const char* key : {"fixedTimestep", "queriesHitTriggers"})
        if (const Value* v = game.get(key)) settings += std::string(key) + ": " + v->text + "\n";
    for (const Value& s : list->items) {
        const std::string name = s.text;
        benchmark::RegisterBenchmark(("BM_LevelFrame/" + name).c_str(), BM_LevelFrame, name, false)
            ->Unit(benchmark::kMicrosecond)
            ->Apply(bench::fixedIterations);
        benchmark::RegisterBenchmark(("BM_LevelFrameWalking/" + name).c_str(), BM_LevelFrame, name, true)
            ->Unit(benchmark::kMicrosecond)
            ->Apply(bench::fixedIterations);
        benchmark::RegisterBenchmark(("BM_LevelReload/" + name).c_str(), BM_LevelReload, name)
            ->Unit(benchmark::kMillisecond)
            ->Apply(bench::fixedIterations);
        std::string dir = bench::writeProject(
            "scene-" + name, {{name, readText(content / "scenes" / (name + ".yaml"))}}, settings);
        benchmark::RegisterBenchmark(("BM_LoadScene/" + name).c_str(), BM_LoadScene, dir, name)
            ->Unit(benchmark::kMillisecond)
            ->Apply(bench::fixedIterations);
    }
    return true;
}();

} // namespace
} // namespace wf
