// The scale workload W(N) that peer engines are measured with: N objects on a grid 1.5 apart,
// every object turning or sliding every frame. Every tenth (i % 10 == 0) a trigger sphere of
// radius 0.5 that spins at 50°/s and scores 30 for HealthSystemLW per entry of the player
// (coinpickup3); every tenth offset by five (i % 10 == 5) a sphere tagged "Player" that slides
// along X at 5 units/s (PlayerController2, the Horizontal axis flipped between +1 and -1
// every 150 frames); the rest solid unit boxes spinning at 50°/s (RotateObjects). Physics runs
// at 50 Hz, one step a frame of 0.02 s.
//
// BM_Workload/N times one frame. Frame 0 (the start steps, every collider entering the
// physics world) runs untimed; the `entries` counter is the number of trigger entries in all
// frames run (`frames`), so WF_BENCH_ITERATIONS=4999 runs the peers' 5,000 frames.
#include "bench/bench_setup.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/loader.h"
#include "game/combat/health_system_lw.h"
#include "game/common/names.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <sstream>

namespace wf {
namespace {

constexpr int kFlipFrames = 150; // the movers turn back this often
constexpr int kEntryPoints = 30; // what coinpickup3 adds per entry

std::string workloadScene(int n) {
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    std::ostringstream s;
    s << "objects:\n";
    for (int i = 0; i < n; ++i) {
        const bool trigger = i % 10 == 0, mover = i % 10 == 5;
        s << "  - name: o" << i << "\n    tag: " << (mover ? "Player" : "Untagged") << "\n    position: ["
          << (i % cols) * 1.5 << ", 0, " << (i / cols) * 1.5 << "]\n    components:\n";
        if (trigger)
            s << "      - type: SphereCollider\n        radius: 0.5\n        isTrigger: true\n"
                 "      - type: coinpickup3\n        SpeedForChange: 50\n";
        else if (mover)
            s << "      - type: SphereCollider\n        radius: 0.5\n      - type: PlayerController2\n";
        else
            s << "      - type: BoxCollider\n        size: [1, 1, 1]\n"
                 "      - type: RotateObjects\n        SpeedForChange: 50\n";
    }
    return s.str();
}

void BM_Workload(benchmark::State& state) {
    bench::registerTypesOnce();
    const int n = static_cast<int>(state.range(0));
    static std::map<int, ProjectDesc> projects; // loaded once per N and process
    auto [it, fresh] = projects.try_emplace(n);
    if (fresh) {
        std::string dir =
            bench::writeProject("W" + std::to_string(n), {{"W", workloadScene(n)}}, "fixedTimestep: 0.02\n");
        std::vector<LoadFault> faults;
        if (!loadProject(dir, it->second, faults, false)) {
            state.SkipWithError("the workload did not load");
            return;
        }
    }
    bench::NullHost host;
    Prefs prefs;
    Engine engine(it->second, host, prefs);
    engine.begin();
    int frame = 0;
    auto actions = [&] {
        if (frame % kFlipFrames == 0)
            engine.input().setAxis(names::kAxisHorizontal, (frame / kFlipFrames) % 2 == 0 ? 1.0f : -1.0f);
    };
    engine.runFrame(0.02, actions);
    ++frame;
    for (auto _ : state) {
        engine.runFrame(0.02, actions);
        ++frame;
    }
    state.counters["frames"] = frame;
    state.counters["entries"] = HealthSystemLW::points() / kEntryPoints;
    // Time per object and frame: flat from 1,000 to 30,000 objects is the goal.
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Workload)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::fixedIterations);

} // namespace
} // namespace wf
