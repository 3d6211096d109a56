// Navigation: building the mesh of a bundled level (done when a scene with agents is first
// loaded), taking the kept mesh again (loading it again in the same process), and one path
// query across it (done when an agent's destination changes).
#include "engine/core/reflect.h"
#include "engine/nav/nav_mesh.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"
#include "engine/scene/loader.h"
#include "game/register_game.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace wf {
namespace {

class QuietHost : public Host {
  public:
    void event(int, std::string_view, std::string_view) override {}
};

/// The bundled levels, loaded once.
const ProjectDesc& content() {
    static ProjectDesc project = [] {
        Registry& reg = Registry::get();
        if (!reg.find("NavAgent")) registerEngineTypes(reg);
        if (!reg.find("AIMovement")) registerGameTypes(reg);
        ProjectDesc p;
        std::vector<LoadFault> faults;
        loadProject((std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string(), p,
                    faults, false);
        return p;
    }();
    return project;
}

/// A running engine on one level, with its scene as it stands after loading.
struct Level {
    QuietHost host;
    Prefs prefs;
    Engine engine;
    explicit Level(const std::string& name) : engine(content(), host, prefs) { engine.begin(name); }
};

// The largest bundled level, and the two whose enemies walk with agents.
const char* const kLevels[] = {"Level1", "Level3", "Level4"};

void BM_NavMeshBuild(benchmark::State& state) {
    Level level(kLevels[state.range(0)]);
    state.SetLabel(kLevels[state.range(0)]);
    int polys = 0;
    for (auto _ : state) {
        level.engine.navigation().cache().clear(); // a first load: nothing kept
        auto mesh = level.engine.navigation().cache().build(level.engine.scene());
        polys = mesh ? mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavMeshBuild)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_NavMeshReuse(benchmark::State& state) {
    Level level(kLevels[state.range(0)]);
    state.SetLabel(kLevels[state.range(0)]);
    auto first = level.engine.navigation().cache().build(level.engine.scene());
    for (auto _ : state) {
        auto mesh = level.engine.navigation().cache().build(
            level.engine.scene()); // collecting the input, and the kept mesh
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_NavMeshReuse)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_NavPathAcross(benchmark::State& state) {
    Level level(kLevels[state.range(0)]);
    state.SetLabel(kLevels[state.range(0)]);
    // Built here: a scene without agents skips its own.
    auto built = level.engine.navigation().cache().build(level.engine.scene());
    const NavMesh* mesh = built.get();
    if (!mesh) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    // Opposite corners of the mesh.
    Vec3 from = *mesh->nearestPoint(Vec3(-1e4f, 0, -1e4f)), to = *mesh->nearestPoint(Vec3(1e4f, 0, 1e4f));
    std::size_t corners = 0;
    for (auto _ : state) {
        auto path = mesh->path(from, to);
        corners = path.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavPathAcross)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace wf
