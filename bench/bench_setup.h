// What every benchmark of the engine and game needs once per process: the registry filled
// with the engine's and the game's component types, and a host that drops every event.
#pragma once

#include "engine/core/reflect.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"
#include "game/register_game.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace wf::bench {

inline void registerTypesOnce() {
    static const bool done = [] {
        registerEngineTypes(Registry::get());
        registerGameTypes(Registry::get());
        return true;
    }();
    (void)done;
}

/// WF_BENCH_ITERATIONS=N runs a benchmark a fixed N times (for instruction counts under
/// callgrind: the difference of two counts is exact per iteration, setup cancelling out).
inline void fixedIterations(benchmark::internal::Benchmark* b) {
    if (const char* n = std::getenv("WF_BENCH_ITERATIONS")) b->Iterations(std::atoll(n));
}

class NullHost : public Host {
  public:
    void event(int, std::string_view, std::string_view) override {}
};

/// Writes a project folder of its own for this process: game.yaml (the build list plus
/// `gameExtra`) and scenes/NAME.yaml for every (NAME, text).
inline std::string writeProject(const std::string& tag,
                                const std::vector<std::pair<std::string, std::string>>& scenes,
                                const std::string& gameExtra = "") {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("wf-bench-" + std::to_string(::getpid()) + "-" + tag);
    fs::create_directories(dir / "scenes");
    std::string list;
    for (auto& [name, text] : scenes) {
        list += (list.empty() ? "" : ", ") + name;
        std::ofstream(dir / "scenes" / (name + ".yaml")) << text;
    }
    std::ofstream(dir / "game.yaml") << "scenes: [" << list << "]\n" << gameExtra;
    return dir.string();
}

} // namespace wf::bench
