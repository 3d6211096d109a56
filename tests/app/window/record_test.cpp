// `play --record` in a real window (SDL's offscreen driver): what reached the game, from
// the window and from a script, replays under `wayfinder run` - with the command the
// recording names at its top - to the same state dump, its time aside.
#ifdef WF_HAS_WINDOW

#include "support/files.h"
#include "support/program.h"
#include "window_support.h"

#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>

#ifndef WF_WAYFINDER_BIN
#error "WF_WAYFINDER_BIN must name the wayfinder program"
#endif

namespace wf::test {
namespace {

nlohmann::json dumpWithoutTime(const std::string& path) {
    nlohmann::json d = nlohmann::json::parse(readFile(path), nullptr, false);
    if (d.is_object()) d.erase("time");
    return d;
}

/// The replay command of the recording's first line, as arguments after the program.
std::vector<std::string> replayArgs(const std::string& recording) {
    std::istringstream in(readFile(recording));
    std::string first;
    std::getline(in, first);
    const std::string prefix = "# wayfinder play --record: replay with: wayfinder ";
    if (first.rfind(prefix, 0) != 0) return {};
    std::istringstream words(first.substr(prefix.size()));
    std::vector<std::string> args;
    for (std::string w; words >> w;)
        args.push_back(w);
    return args;
}

/// Runs the recording's replay command with a dump; its dump, or null when it failed.
nlohmann::json replay(const std::string& recording, const std::string& dump) {
    std::vector<std::string> argv = {WF_WAYFINDER_BIN};
    for (const std::string& a : replayArgs(recording))
        argv.push_back(a);
    if (argv.size() == 1) return nullptr;
    argv.insert(argv.end(), {"--dump", dump});
    Outcome o = runProgram(argv);
    EXPECT_EQ(o.status, 0) << o.err;
    return dumpWithoutTime(dump);
}

// The 1280 x 720 screen of the bundled game, in SDL's window points (y from the top).
int top(int y) {
    return 720 - y;
}

// The start menu: the intro skipped, the game started by mouse clicks (with the pointer
// moving there first), single player by a finger tap; each step shows another screen.
void menuSteps(int frame) {
    auto click = [&](int at, int x, int y) {
        if (frame == at) {
            pushMotion(x, top(y));
            pushMouse(SDL_MOUSEBUTTONDOWN, x, top(y));
        }
        if (frame == at + 1) pushMouse(SDL_MOUSEBUTTONUP, x, top(y));
    };
    click(2, 1150, 92);
    click(6, 360, 230);
    if (frame == 10) pushFinger(SDL_FINGERDOWN, 360.0f / 1280, top(320) / 720.0f);
    if (frame == 11) pushFinger(SDL_FINGERUP, 360.0f / 1280, top(320) / 720.0f);
}

// The museum: walk ahead with W, turn with D (the movement axes come from the keys), hop
// with Space, and tap the middle of the screen.
void museumWalk(int frame) {
    if (frame == 1) pushKey(SDL_KEYDOWN, SDLK_w);
    if (frame == 5) pushKey(SDL_KEYDOWN, SDLK_d);
    if (frame == 12) pushKey(SDL_KEYUP, SDLK_d);
    if (frame == 15) pushKey(SDL_KEYDOWN, SDLK_SPACE);
    if (frame == 16) pushKey(SDL_KEYUP, SDLK_SPACE);
    if (frame == 20) pushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
    if (frame == 21) pushFinger(SDL_FINGERUP, 0.5f, 0.5f);
    if (frame == 26) pushKey(SDL_KEYUP, SDLK_w);
}

// The museum: walk ahead, pause with Escape and go on with the phone's Back key.
void museumPause(int frame) {
    if (frame == 1) pushKey(SDL_KEYDOWN, SDLK_w);
    if (frame == 6) pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    if (frame == 7) pushKey(SDL_KEYUP, SDLK_ESCAPE);
    if (frame == 14) pushKey(SDL_KEYDOWN, SDLK_AC_BACK);
    if (frame == 15) pushKey(SDL_KEYUP, SDLK_AC_BACK);
}

struct RecordCase {
    const char* name;
    const char* scene;
    int frames;
    void (*events)(int frame);
    const char* script; // played besides the window's input
    bool fixedDt;       // --dt 0.02 --seed 3; without, play chooses both
};

void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordedSession : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordedSession, ReplaysUnderRunToTheSameStateDump) {
    const RecordCase& c = GetParam();
    PlayOptions o = session(WF_CONTENT_DIR, c.frames);
    o.scene = c.scene;
    o.screenshot.clear();
    o.record = tempDir() + "/rec.txt";
    o.beforeFrame = c.events;
    if (*c.script) {
        o.input = tempDir() + "/in.txt";
        std::ofstream(o.input) << c.script;
    }
    if (c.fixedDt) {
        o.seed = 3;
    } else {
        o.dt.reset();
        o.seed.reset();
    }
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json played = dumpWithoutTime(o.dump);
    ASSERT_TRUE(played.is_object());

    std::vector<std::string> args = replayArgs(o.record);
    ASSERT_FALSE(args.empty()) << readFile(o.record);
    auto after = [&](const std::string& option) {
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == option) return args[i + 1];
        return std::string();
    };
    EXPECT_EQ(after("--scene"), c.scene);
    EXPECT_EQ(after("--frames"), std::to_string(c.frames));
    EXPECT_EQ(after("--dt"), "0.02"); // given, or the project's fixed step
    if (c.fixedDt) {
        EXPECT_EQ(after("--seed"), "3");
    }

    nlohmann::json replayed = replay(o.record, tempDir() + "/replayed.json");
    EXPECT_EQ(replayed, played) << readFile(o.record);

    // The input changed the game: without it the same session ends elsewhere.
    std::string idleDump = tempDir() + "/idle.json";
    Outcome idle =
        runProgram({WF_WAYFINDER_BIN, "run", "--project", WF_CONTENT_DIR, "--scene", c.scene, "--frames",
                    std::to_string(c.frames), "--seed", after("--seed"), "--dump", idleDump});
    ASSERT_EQ(idle.status, 0) << idle.err;
    EXPECT_NE(dumpWithoutTime(idleDump), played);
}

INSTANTIATE_TEST_SUITE_P(
    PlayWindow, RecordedSession,
    testing::Values(RecordCase{"MenuClicksAndATap", "StartMenu", 14, menuSteps, "", true},
                    RecordCase{"MuseumWalkWithKeysAndAScript", "Level2", 30, museumWalk,
                               "3 axis Horizontal -0.5\n9 move player 1 0 -3\n", false},
                    RecordCase{"PausedByTheBackKey", "Level2", 24, museumPause, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop signal ends the session after its frame, with every output written: the
// recording names the frames that ran.
TEST(PlayWindow, AStopSignalEndsTheSessionAndFinishesTheRecording) {
    PlayOptions o = session(WF_CONTENT_DIR, 0);
    o.scene = "StartMenu";
    o.record = tempDir() + "/rec.txt";
    o.beforeFrame = [](int frame) {
        if (frame == 2) pushKey(SDL_KEYDOWN, SDLK_m);
        if (frame == 6) std::raise(SIGTERM);
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dumpWithoutTime(o.dump)["frame"], 6);
    std::vector<std::string> args = replayArgs(o.record);
    ASSERT_GE(args.size(), 2u) << readFile(o.record);
    EXPECT_EQ(args[args.size() - 2], "--frames");
    EXPECT_EQ(args.back(), "6");
    EXPECT_NE(readFile(o.record).find("\n2 key M down\n"), std::string::npos) << readFile(o.record);
}

} // namespace
} // namespace wf::test

#endif
