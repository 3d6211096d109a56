// Two games in one process share nothing: run side by side, frame for frame, each gives
// the trace and the state dump it gives alone. The scenes chosen hold what would be shared
// if anything were (agents on navigation meshes, class counters, colliders, routines).
#include "app/dump.h"
#include "app/script.h"
#include "support/files.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

struct Session {
    ProjectDesc project;
    RecordingHost host;
    Prefs prefs{""};
    Script script;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptPlayer> player;
    int frame = 0;

    explicit Session(const std::string& scene) {
        std::vector<LoadFault> faults;
        loadProject(WF_CONTENT_DIR, project, faults, false);
        parseScript(std::string(WF_SOURCE_DIR) + "/tools/traces/walk.txt", project, script, faults);
        EXPECT_TRUE(faults.empty());
        prefs.open();
        engine = std::make_unique<Engine>(project, host, prefs, 7);
        engine->begin(scene);
        player = std::make_unique<ScriptPlayer>(script);
    }
    void step() {
        engine->runFrame(0.02, [&] { player->apply(*engine, frame); });
        ++frame;
    }
    std::string dump() { return dumpState(*engine).dump(1); }
};

TEST(TwoGames, SideBySideEachRunsAsItDoesAlone) {
    constexpr int kFrames = 400;
    const char* scenes[] = {"Level3", "Level4"};
    std::vector<std::string> aloneTrace, aloneDump;
    for (const char* s : scenes) {
        Session alone(s);
        for (int k = 0; k < kFrames; ++k)
            alone.step();
        aloneDump.push_back(alone.dump());
        aloneTrace.push_back(::testing::PrintToString(alone.host.framed));
    }
    {
        Session a(scenes[0]), b(scenes[1]);
        for (int k = 0; k < kFrames; ++k) {
            a.step();
            b.step();
        }
        EXPECT_EQ(::testing::PrintToString(a.host.framed), aloneTrace[0]);
        EXPECT_EQ(::testing::PrintToString(b.host.framed), aloneTrace[1]);
        EXPECT_EQ(a.dump(), aloneDump[0]);
        EXPECT_EQ(b.dump(), aloneDump[1]);
    }
}

} // namespace
} // namespace wf::test
