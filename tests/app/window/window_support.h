// Running `play` inside a test: a real window and GL context through SDL's offscreen
// driver (no display needed), silent sound, and the session's output and picture kept.
#pragma once

#include "app/assets/image.h"
#include "app/play.h"
#include "support/fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace wf::test {

struct PlayResult {
    int status = 0;
    std::string out, err;
    assets::ImageData shot;
};

/// The offscreen window (WF_TEST_VIDEODRIVER=x11 tries a real X server instead), a private
/// runtime folder and a sound driver that plays to nowhere.
inline void useOffscreenWindow() {
    static std::string runtime = [] {
        std::string d = tempDir();
        chmod(d.c_str(), 0700);
        return d;
    }();
    const char* driver = std::getenv("WF_TEST_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", driver && *driver ? driver : "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("XDG_DATA_HOME", runtime.c_str(), 1);
}

/// Runs a session; the screenshot (when asked for) is read back into `shot`. `env` changes
/// environment variables for this session only (a null value unsets one).
/// A scripted session of `frames` frames at a fixed 0.02 s, ending with a screenshot and a dump.
inline PlayOptions session(const std::string& project, int frames) {
    PlayOptions o;
    o.project = project;
    o.frames = frames;
    o.dt = 0.02;
    o.seed = 0;
    o.screenshot = tempDir() + "/shot.png";
    o.dump = tempDir() + "/dump.json";
    return o;
}

inline PlayResult runSession(PlayOptions o, std::vector<std::pair<const char*, const char*>> env = {}) {
    useOffscreenWindow();
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (auto& [name, value] : env) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    if (o.prefs.empty()) o.prefs = tempDir() + "/prefs.json";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    PlayResult r;
    r.status = runPlay(o);
    r.out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    for (auto& [name, old] : saved) {
        if (old)
            setenv(name, old->c_str(), 1);
        else
            unsetenv(name);
    }
    // WF_TEST_SHOTS=DIR keeps every picture, named after its test, for a person to look at.
    const char* keep = std::getenv("WF_TEST_SHOTS");
    if (keep && *keep && !o.screenshot.empty() && std::filesystem::exists(o.screenshot)) {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(o.screenshot, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    if (!o.screenshot.empty() && std::filesystem::exists(o.screenshot)) {
        std::string error;
        assets::loadImage(o.screenshot, r.shot, error);
    }
    return r;
}

/// A pixel by screen point (from the bottom-left corner).
inline Color pixelAt(const assets::ImageData& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, img.height - 1 - y);
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

inline bool near(const Color& a, const Color& b, float tolerance = 0.02f) {
    return glm::all(glm::lessThanEqual(glm::abs(Vec3(a) - Vec3(b)), Vec3(tolerance)));
}

/// SDL events as the window would have them, for the next frame to read.
inline void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

inline void pushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

inline void pushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = 41;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

inline void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

} // namespace wf::test
