// Soak: every scene of the bundled game's build list runs 100,000 frames under a random
// input script, without a crash and without its memory growing once warmed up.
//
// Each scene is its own test (so CTest runs them side by side). The script is random but
// seeded by the scene's name, so a failing run repeats exactly. The game is free to move
// between scenes while it runs (buttons, zones, level completion); when it has been away
// from the scene under test for a while it is sent back there. A quit request is noted and
// the frames go on.
#include "app/script.h"
#include "engine/core/reflect.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/loader.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace wf {
namespace {

constexpr int kFrames = 100000;
constexpr int kWarmUp = 10000;
constexpr long kMaxGrowthBytes = 1 << 20;
constexpr int kAwayFrames = 300;

/// Counts events and keeps none of them, so that the host itself never grows.
class CountingHost : public Host {
  public:
    std::map<std::string, long, std::less<>> counts;
    void event(int, std::string_view cat, std::string_view) override {
        auto it = counts.find(cat);
        if (it == counts.end())
            counts.emplace(std::string(cat), 1);
        else
            ++it->second;
    }
};

/// Anonymous resident memory (resident less file-backed pages: code first run late in the
/// soak is not growth), after handing freed heap pages back, so that what is measured is
/// what the game holds, not what the allocator keeps cached.
long residentBytes() {
    malloc_trim(0);
    long pages = 0, resident = 0, shared = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld %ld", &pages, &resident, &shared) != 3) resident = shared = 0;
        std::fclose(f);
    }
    return (resident - shared) * ::sysconf(_SC_PAGESIZE);
}

long heapInUseBytes() {
    return static_cast<long>(mallinfo2().uordblks);
}

const ProjectDesc& bundled() {
    static ProjectDesc* project = [] {
        auto* p = new ProjectDesc;
        std::vector<LoadFault> faults;
        loadProject(WF_CONTENT_DIR, *p, faults, false);
        for (auto& f : faults)
            ADD_FAILURE() << f.text();
        return p;
    }();
    return *project;
}

/// Ids of objects a pointer can usefully press (buttons and anything with a collider), in
/// one scene or, with an empty name, in every scene.
std::vector<std::string> pressableIds(const ProjectDesc& p, const std::string& scene) {
    static const std::set<std::string> kinds = {"Button", "BoxCollider", "SphereCollider", "CapsuleCollider"};
    std::set<std::string> ids;
    std::function<void(const ObjectDesc&)> walk = [&](const ObjectDesc& o) {
        for (auto& c : o.components)
            if (c.info && kinds.count(c.info->name)) ids.insert(o.id);
        for (auto& ch : o.children)
            walk(ch);
    };
    for (auto& [name, d] : p.sceneDescs)
        if (scene.empty() || name == scene)
            for (auto& o : d.objects)
                walk(o);
    return {ids.begin(), ids.end()};
}

/// A random script in the input-script format: keys held and released, axes, taps and
/// drags, mouse clicks and clicks on objects (mostly the scene's own), an action every few
/// frames.
std::string randomScript(const ProjectDesc& p, const std::string& scene, unsigned seed, int frames) {
    static const char* keys[] = {"Escape", "Space", "M",  "T",    "X",    "W",    "A",
                                 "S",      "D",     "Up", "Down", "Left", "Right"};
    static const char* axes[] = {"Horizontal", "Vertical"};
    std::vector<std::string> own = pressableIds(p, scene), all = pressableIds(p, "");
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto x = [&] { return pick(p.screenWidth); };
    auto y = [&] { return pick(p.screenHeight); };
    std::ostringstream s;
    std::set<std::string> down;
    bool touching = false, mouseDown = false;
    for (int f = 0; f < frames; f += 1 + pick(6)) {
        switch (pick(8)) {
        case 0: {
            std::string k = keys[pick(std::size(keys))];
            bool isDown = down.count(k);
            s << f << " key " << k << (isDown ? " up\n" : " down\n");
            if (isDown)
                down.erase(k);
            else
                down.insert(k);
            break;
        }
        case 1:
            s << f << " axis " << axes[pick(2)] << ' ' << (pick(21) - 10) / 10.0 << '\n';
            break;
        case 2:
            s << f << " touch 0 " << (touching ? "ended " : "began ") << x() << ' ' << y() << '\n';
            touching = !touching;
            break;
        case 3:
            if (touching) s << f << " touch 0 moved " << x() << ' ' << y() << '\n';
            break;
        case 4:
            s << f << " mouse " << (mouseDown ? "up " : "down ") << x() << ' ' << y() << '\n';
            mouseDown = !mouseDown;
            break;
        case 5:
            s << f << " mouse move " << x() << ' ' << y() << '\n';
            break;
        default: {
            const auto& ids = own.empty() || pick(4) == 0 ? all : own;
            if (!ids.empty()) s << f << " click " << ids[pick(static_cast<int>(ids.size()))] << '\n';
            break;
        }
        }
    }
    return s.str();
}

class Soak : public ::testing::TestWithParam<std::string> {};

TEST_P(Soak, RunsAHundredThousandFramesWithFlatMemory) {
    const ProjectDesc& project = bundled();
    ASSERT_FALSE(project.scenes.empty());
    const std::string& scene = GetParam();
    unsigned seed = static_cast<unsigned>(std::hash<std::string>{}(scene)&0xffffffffu);

    Script script;
    std::vector<LoadFault> faults;
    parseScriptText(randomScript(project, scene, seed, kFrames), "soak-" + scene, project, script, faults);
    for (auto& f : faults)
        ADD_FAILURE() << f.text();
    ASSERT_GT(script.actions.size(), 10000u);

    CountingHost host;
    Prefs prefs; // in memory, like a headless run without --prefs
    Engine engine(project, host, prefs, seed);
    engine.begin(scene);
    ScriptPlayer player(script);
    long rssWarm = 0, heapWarm = 0;
    std::map<std::string, int> framesIn; // frames played in each scene
    int away = 0;
    for (int k = 0; k < kFrames; ++k) {
        engine.runFrame(0.02, [&] { player.apply(engine, k); });
        ++framesIn[engine.scene().name()];
        // The game may wander off (menus, other levels); after a while it is brought back,
        // which also soaks unloading and reloading the scene.
        away = engine.scene().name() == scene ? 0 : away + 1;
        if (away == kAwayFrames) engine.requestLoad(scene);
        if (k + 1 == kWarmUp) {
            rssWarm = residentBytes();
            heapWarm = heapInUseBytes();
        }
    }
    long rssGrowth = residentBytes() - rssWarm;
    long heapGrowth = heapInUseBytes() - heapWarm;

    std::string scenes;
    for (auto& [name, n] : framesIn)
        scenes += " " + name + "=" + std::to_string(n);
    RecordProperty("scenes_visited", scenes);
    RecordProperty("rss_growth_bytes", std::to_string(rssGrowth));
    RecordProperty("heap_growth_bytes", std::to_string(heapGrowth));
    std::printf("%s: visited%s; %ld loads, %ld warnings, %ld quit requests; resident %+ld B, heap %+ld B\n",
                scene.c_str(), scenes.c_str(), host.counts["load"], host.counts["warning"],
                host.counts["quit"], rssGrowth, heapGrowth);
    EXPECT_LT(rssGrowth, kMaxGrowthBytes)
        << "resident memory grew between frame " << kWarmUp << " and " << kFrames;
    EXPECT_LT(heapGrowth, kMaxGrowthBytes)
        << "heap in use grew between frame " << kWarmUp << " and " << kFrames;
}

std::vector<std::string> buildList() {
    std::vector<LoadFault> faults;
    ProjectDesc p;
    loadProject(WF_CONTENT_DIR, p, faults, false);
    return p.scenes;
}

INSTANTIATE_TEST_SUITE_P(BundledScenes, Soak, ::testing::ValuesIn(buildList()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace
} // namespace wf
