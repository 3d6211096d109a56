// Frame cost with many objects, and the cost of loading a large scene file.
#include "app/script.h"
#include "bench/bench_setup.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"
#include "engine/scene/loader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace wf {

/// A typical small per-frame component: turns its object a little every frame.
class Spinner : public Component {
    WF_COMPONENT(Spinner)
  public:
    float speed = 30;
    // With the default speed of 30 and a frame of 0.02 s, one update turns the object by 0.6 about
    // y.
    void update() override { transform().rotate({0, speed * gametime::delta(), 0}); }
};
void Spinner::reflect(TypeBuilder<Spinner>& t) {
    t.setting("speed", &Spinner::speed);
}

namespace {

using bench::NullHost;

// Both benchmarks call this, and the library may run a benchmark function several times, so the
// flag keeps Spinner from being registered twice in the process.
void registerOnce() {
    static bool done = false;
    if (done) return;
    bench::registerTypesOnce();
    registerType<Spinner>(Registry::get());
    done = true;
}

// Object 250 is named Obj250, stands at [50, 0, 2] (100 to a row) and gets speed 10 + 250 % 7 =
// 15.
std::string sceneText(int objects) {
    std::ostringstream s;
    s << "objects:\n";
    for (int i = 0; i < objects; ++i)
        s << "  - name: Obj" << i << "\n    position: [" << i % 100 << ", 0, " << i / 100 << "]\n"
          << "    components:\n      - type: Spinner\n        speed: " << 10 + i % 7 << "\n";
    return s.str();
}

std::string writeProject(int objects) {
    return bench::writeProject(std::to_string(objects), {{"Main", sceneText(objects)}});
}

void BM_FrameWithPerFrameComponents(benchmark::State& state) {
    registerOnce();
    std::string dir = writeProject(static_cast<int>(state.range(0)));
    ProjectDesc project;
    std::vector<LoadFault> faults;
    loadProject(dir, project, faults, false);
    NullHost host;
    Prefs prefs;
    // Declared after the project, host and prefs it is given, so it is destroyed before them.
    Engine engine(project, host, prefs);
    engine.begin();
    engine.runFrame(0.02); // start steps
    for (auto _ : state)
        engine.runFrame(0.02);
    // Counts one item per object and frame: 500 iterations with 1000 objects report 500,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithPerFrameComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Everything but the writing of the project happens inside the loop, so each iteration pays for
// loading the files, building the scene and also tearing the engine down at the end of the body.
void BM_LoadSceneFile(benchmark::State& state) {
    registerOnce();
    std::string dir = writeProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ProjectDesc project;
        std::vector<LoadFault> faults;
        loadProject(dir, project, faults, false);
        NullHost host;
        Prefs prefs;
        Engine engine(project, host, prefs);
        engine.begin();
        benchmark::DoNotOptimize(engine.scene().objects().size());
    }
}
BENCHMARK(BM_LoadSceneFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wf
