// Tag lookups and the automatic aim's per-frame scan with N enemies among N other objects,
// at several N so that the growth shows.
#include "bench/bench_setup.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/loader.h"
#include "game/combat/auto_targeting.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

namespace wf {
namespace {

// N enemies and N untagged props on a grid, then the player (last in the order) aiming.
std::string taggedScene(int n) {
    std::ostringstream s;
    s << "objects:\n";
    // Enemy and prop i share a grid cell, one unit apart in height: for i = 250 they stand at [50,
    // 0, 2] and [50, 1, 2].
    for (int i = 0; i < n; ++i) {
        s << "  - name: Enemy" << i << "\n    tag: Enemy\n    position: [" << i % 100 << ", 0, " << i / 100
          << "]\n";
        s << "  - name: Prop" << i << "\n    position: [" << i % 100 << ", 1, " << i / 100 << "]\n";
    }
    // The player's place is fixed while the grid grows along z: 100 enemies fill only the row z =
    // 0, 50 units away, 1000 reach z = 9, and 10000 surround the player.
    s << "  - name: Player\n    id: player\n    tag: Player\n    position: [50, 0, 50]\n"
      << "    components:\n      - type: AutoTargeting\n        targetingRange: 10\n";
    return s.str();
}

// The engine is held by pointer because it can only be built once the constructor has loaded the
// project. Being the last member, it is destroyed before the project, host and prefs it was given.
struct TaggedGame {
    ProjectDesc project;
    bench::NullHost host;
    Prefs prefs;
    std::unique_ptr<Engine> engine;
    explicit TaggedGame(int n) {
        bench::registerTypesOnce();
        std::vector<LoadFault> faults;
        loadProject(bench::writeProject("tags-" + std::to_string(n), {{"Main", taggedScene(n)}}), project,
                    faults, false);
        engine = std::make_unique<Engine>(project, host, prefs);
        engine->begin();
        // One frame runs here so that no timed call meets a scene that has never run.
        engine->runFrame(0.02);
    }
};

void BM_FindAllWithTag(benchmark::State& state) {
    TaggedGame g(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(g.engine->findAllWithTag("Enemy"));
    // N is the number of enemies; the scene holds 2N + 1 objects.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindAllWithTag)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_FindWithTag(benchmark::State& state) {
    TaggedGame g(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(g.engine->findWithTag("Player"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindWithTag)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_AutoTargetingScan(benchmark::State& state) {
    TaggedGame g(static_cast<int>(state.range(0)));
    Component* aim = g.engine->scene().findById("player")->getComponent<AutoTargeting>();
    // Calls the component's update directly, which leaves the rest of the frame out of the time.
    for (auto _ : state)
        aim->update();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AutoTargetingScan)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace wf
