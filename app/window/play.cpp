// `wayfinder play`: the game in a window. The same engine and frame order as `run`, fed by
// the keyboard, the mouse and touch instead of (or besides) a script, with the frame drawn
// and shown after each engine frame.
#include "app/play.h"

#include "app/assets/assets.h"
#include "app/record.h"
#include "app/script.h"
#include "app/window/event_pump.h"
#include "app/window/frame_clock.h"
#include "app/window/gl_draw.h"
#include "app/window/input_queue.h"
#include "app/window/platform.h"
#include "app/window/rig.h"
#include "app/window/sound.h"
#include "app/window/text.h"
#include "app/window/window.h"
#include "engine/core/numbers.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/menu/pause_menu.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/loader.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

namespace wf {

namespace {

class PlayHost : public Host {
  public:
    explicit PlayHost(play::Sound& sound) : sound_(sound) {}
    void event(int, std::string_view cat, std::string_view text) override {
        if (cat == "load") ++loads;
        if (cat == "log")
            std::cout << printable(text) << std::endl;
        else if (cat == "warning")
            std::cout << "warning: " << printable(text) << std::endl;
    }
    void openUrl(const std::string& url) override {
        if (!play::openInBrowser(url))
            std::cerr << "warning: cannot open " << url << " (is xdg-open installed?)\n";
    }
    void playClip(const std::string& path, float volume, bool loop, const void* source) override {
        sound_.play(path, volume, loop, source);
    }
    void stopClips(const void* source) override { sound_.stop(source); }
    int loads = 0; // scenes loaded so far
    void setMix(float music, float effects) override { sound_.setMix(music, effects); }

  private:
    play::Sound& sound_;
};

// WIDTHxHEIGHT, each a decimal number of pixels 1..16384.
bool parseSize(const std::string& s, int& w, int& h) {
    std::string_view text(s);
    auto x = text.find_first_of("xX");
    return x != text.npos && readInt(text.substr(0, x), w, 1, 16384) == NumberFault::None &&
           readInt(text.substr(x + 1), h, 1, 16384) == NumberFault::None;
}

/// SDL's lifetime for one session, ended last (after the stop signals are ours).
struct SdlSession {
    SdlSession() {
        // Touches reach the game as fingers; SDL's own mouse copies of them would count twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_Init(SDL_INIT_EVENTS);
    }
    ~SdlSession() {
        setScreenSize({0, 0}); // back to the project's screen for whatever runs next
        SDL_Quit();
    }
};

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Where a frame's time goes: the engine, drawing, and the swap that shows it; and the frames
/// that changed the level.
struct FrameStats {
    int frames = 0;
    double engine = 0, draw = 0, swap = 0, thread = 0, process = 0, wall = 0;
    long long calls = 0, triangles = 0, maxTriangles = 0;
    int maxCalls = 0;
    void start() {
        t0_ = mark_ = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        p0_ = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        w0_ = std::chrono::steady_clock::now();
        frameEngine_ = engine, frameDraw_ = draw;
    }
    /// The phase that ends now.
    void phase(double& total) {
        double now = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        total += now - mark_;
        mark_ = now;
    }
    /// `loaded`: a scene load took effect in this frame's engine work.
    void end(bool loaded, const play::GlDraw::DrawCounts& drawn) {
        ++frames;
        calls += drawn.calls;
        triangles += drawn.triangles;
        maxCalls = std::max(maxCalls, drawn.calls);
        maxTriangles = std::max(maxTriangles, drawn.triangles);
        thread += mark_ - t0_;
        process += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - p0_;
        double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0_).count();
        wall += w;
        // The request came somewhere in this frame, and the new scene is what it drew: the
        // whole frame bounds the time from the request to the new scene on the screen.
        if (loaded) levelChanges_.push_back({w, engine - frameEngine_, draw - frameDraw_});
    }
    void print(Vec2 size, const std::string& renderer) const {
        if (frames == 0) return;
        std::fprintf(stderr, "stats: drawn by %s\n", renderer.c_str());
        auto ms = [&](double s) { return s * 1000.0 / frames; };
        std::fprintf(stderr,
                     "stats: %d frames at %dx%d: %.2f ms wall, %.2f ms CPU of the window loop (engine %.2f, "
                     "draw %.2f, swap %.2f), %.2f ms CPU of the whole process\n",
                     frames, static_cast<int>(size.x), static_cast<int>(size.y), ms(wall), ms(thread),
                     ms(engine), ms(draw), ms(swap), ms(process));
        std::fprintf(stderr, "stats: %.1f draw calls and %.0f triangles a frame (at most %d and %lld)\n",
                     static_cast<double>(calls) / frames, static_cast<double>(triangles) / frames, maxCalls,
                     maxTriangles);
        for (const LevelChange& c : levelChanges_)
            std::fprintf(stderr,
                         "stats: level change: %.1f ms wall from the frame of the request to the new level "
                         "shown (engine %.1f, draw %.1f ms CPU)\n",
                         c.wall * 1000, c.engine * 1000, c.draw * 1000);
    }

  private:
    struct LevelChange {
        double wall, engine, draw;
    };
    std::vector<LevelChange> levelChanges_;
    double t0_ = 0, p0_ = 0, mark_ = 0, frameEngine_ = 0, frameDraw_ = 0;
    std::chrono::steady_clock::time_point w0_;
};

/// The assets, the window, what draws into it and the sound: opened in this order and closed
/// in the reverse one, SDL last (the assets hold the sound device).
struct FrontEnd {
    FrontEnd() : draw(store, fonts), sound(store) {}
    /// False, said on standard error, when the font, the window or GL is not to be had.
    bool open(const PlayOptions& o, const ProjectDesc& project, int width, int height) {
        std::string error;
        if (!fonts.open(o.font.empty() ? play::kDefaultFont : o.font, error)) {
            std::cerr << "wayfinder play: " << error << '\n';
            return false;
        }
        if (!window.open(project.title, width, height, o.size.empty(), o.fullscreen, error)) {
            std::cerr
                << "wayfinder play: cannot open a window: " << error
                << "\n  (no display? set DISPLAY or WAYLAND_DISPLAY; to play without one, use 'wayfinder "
                   "run' with an input script)\n";
            return false;
        }
        draw.setFixedWindowBuffer(window.fixedBufferSize());
        if (!draw.init(error)) {
            std::cerr << "wayfinder play: " << error << '\n';
            return false;
        }
        draw.uploadProject(project);
        return true;
    }
    SdlSession sdl;
    assets::AssetStore store{assets::Mixer::Output::Device};
    play::Fonts fonts;
    play::Window window;
    play::GlDraw draw;
    play::Sound sound;
};

/// `play --record`: every action that reached the game, in the frame it did, and the
/// notes on what a replay will not repeat.
class PlayRecording {
  public:
    bool open(const PlayOptions& o, Engine& engine, const ProjectDesc& project, double dt, unsigned seed,
              const std::map<std::string, int>& startPrefs) {
        if (o.record.empty()) return true;
        project_ = &project;
        std::vector<std::string> notes;
        if (!startPrefs.empty()) {
            nlohmann::json start = startPrefs;
            notes.push_back("the session started from the preferences " + start.dump() +
                            ": replay from a copy of them (--prefs FILE) to repeat it");
        }
        std::string error;
        if (!rec_.open(o.record, {o.project, engine.scene().name(), dt, seed}, std::move(notes), error)) {
            std::cerr << error << '\n';
            return false;
        }
        return true;
    }
    bool on() const { return rec_.isOpen(); }
    void add(int frame, const std::string& action) {
        if (on()) rec_.add(frame, action);
    }
    /// After each frame: the window's size and the camera rig are what `run` has not.
    void endFrame(int frame, Vec2 screen, bool rigMoved) {
        if (!on()) return;
        Vec2 project(project_->screenWidth, project_->screenHeight);
        if (screen != project && !resized_) {
            resized_ = true;
            rec_.note("from frame " + std::to_string(frame) + " the window was " + size(screen) +
                      ", not the project's " + size(project) +
                      " screen: pointer positions will not replay at the same places");
        }
        if (rigMoved)
            rec_.note("the window's camera rig moved the main camera, which 'wayfinder run' does not: the "
                      "replay's camera, and what taps through it hit, may differ");
        rec_.flush();
    }
    bool finish(int frames) {
        if (!on()) return true;
        std::string error;
        if (rec_.finish(frames, error)) return true;
        std::cerr << error << '\n';
        return false;
    }

  private:
    static std::string size(Vec2 s) {
        return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
    }
    Recorder rec_;
    const ProjectDesc* project_ = nullptr;
    bool resized_ = false;
};

/// What the session leaves when it ends: the screenshot of its last frame, the state dump,
/// the recording and the preferences. Each is tried whichever of the others fails.
class SessionOutputs {
  public:
    explicit SessionOutputs(const PlayOptions& o) : o_(o) {}
    /// The frame just drawn is the last.
    void lastFrame(play::GlDraw& draw) {
        if (o_.screenshot.empty()) return;
        shot_ = draw.readPixels();
        taken_ = true;
    }
    /// Exit status 0, or 2 when an output could not be written.
    int write(Engine& engine, FrontEnd& front, PlayRecording& recording, Prefs& prefs) {
        bool ok = true;
        if (!o_.screenshot.empty()) {
            if (!taken_) {
                // Closed before the last frame: the picture as it stands.
                front.draw.drawFrame(front.window.pixelSize());
                shot_ = front.draw.readPixels();
            }
            if (!assets::writePng(o_.screenshot, shot_)) {
                std::cerr << o_.screenshot << ": cannot write the screenshot\n";
                ok = false;
            }
        }
        ok &= writeSessionDump(engine, o_.dump);
        ok &= recording.finish(engine.frame());
        prefs.save();
        return ok ? 0 : 2;
    }

  private:
    const PlayOptions& o_;
    assets::ImageData shot_;
    bool taken_ = false;
};

} // namespace

int runPlay(const PlayOptions& o) {
    // Everything that can be wrong with the input is said before a window opens.
    SessionChecks checks;
    checks.assets = true;
    checks.outputs = {{"--screenshot", o.screenshot, "the screenshot"},
                      {"--record", o.record, "the recording"}};
    int width = 0, height = 0;
    if (!o.size.empty() && !parseSize(o.size, width, height))
        checks.options.push_back({"--size", 0, "must be WIDTHxHEIGHT in pixels, e.g. 1280x720"});
    std::vector<LoadFault> faults;
    SessionSource source;
    if (!prepareSession(o, checks, source, faults)) return reportFaults(faults);
    const ProjectDesc& project = source.project;
    if (o.size.empty()) width = project.screenWidth, height = project.screenHeight;
    play::StopSignals signals;
    FrontEnd front;
    if (!front.store.preload(project, faults)) return reportFaults(faults); // opens the sound device
    if (!front.open(o, project, width, height)) return 2;

    std::string prefsPath = o.prefs.empty() ? play::userPrefsPath() : o.prefs;
    if (prefsPath.empty())
        std::cerr << "warning: no home folder: preferences are kept until the window closes\n";
    PlayHost host(front.sound);
    Prefs prefs(prefsPath);
    std::string prefsWarning = prefs.open();
    const unsigned seed = o.seed ? *o.seed : std::random_device{}();
    // A recording replays only with every frame the same length: without --dt it takes the
    // project's fixed step, one physics step a frame.
    std::optional<double> fixedDt = o.dt;
    if (!fixedDt && !o.record.empty()) fixedDt = project.fixedTimestep;
    Engine engine(project, host, prefs, seed);
    if (!prefsWarning.empty()) engine.warning(prefsWarning);
    play::describeScreen(front.window);
    PlayRecording recording;
    const std::map<std::string, int> startPrefs = prefs.values(); // before the game changes any
    engine.begin(o.scene);
    if (!recording.open(o, engine, project, fixedDt.value_or(0), seed, startPrefs)) return 2;

    // A scripted session is not paused by focus, and runs as fast as it can: nobody is
    // there to give the focus back or to watch.
    const bool interactive = o.input.empty() && o.frames == 0;
    play::InputQueue queue;
    play::EventPump events(front.window, queue);
    play::FrameClock clock(fixedDt, interactive);
    ScriptPlayer player(source.script);
    SessionOutputs outputs(o);
    FrameStats stats;
    // What reached the game, when it is recorded.
    std::function<void(const play::InputEvent&)> fed;
    std::function<void(const ScriptAction&)> applied;
    // The window's Back key opens the scene's pause menu, when it has one.
    play::PauseMenuToggle toggleMenu = [] {
        PauseMenu* menu = PauseMenu::find();
        if (!menu) return std::string();
        menu->Toggle();
        return menu->gameObject().id;
    };
    int frame = 0;
    if (recording.on()) {
        fed = [&](const play::InputEvent& e) { recording.add(frame, play::scriptText(e)); };
        applied = [&](const ScriptAction& a) { recording.add(frame, actionText(a)); };
    }

    while (true) {
        if (o.beforeFrame) o.beforeFrame(frame);
        events.poll();
        if (events.closed()) break;
        Vec2 size = front.window.pixelSize();
        play::describeScreen(front.window);
        if (interactive && events.away()) {
            // Paused: no game time passes; the picture stays, dimmed.
            if (!events.minimised()) {
                front.draw.drawFrame(size, "Paused");
                front.window.swap();
            }
            SDL_WaitEventTimeout(nullptr, 200);
            clock.restart();
            continue;
        }

        double dt = clock.next();
        const int loadsBefore = host.loads;
        stats.start();
        engine.runFrame(dt, [&] {
            queue.apply(engine.input(), fed, toggleMenu);
            player.apply(engine, frame, applied);
        });
        recording.endFrame(frame, size, play::followVirtualCamera());
        front.sound.endFrame();
        stats.phase(stats.engine);
        front.draw.drawFrame(size);
        bool last = engine.quitRequested() || (o.frames > 0 && frame + 1 >= o.frames);
        if (last) outputs.lastFrame(front.draw);
        stats.phase(stats.draw);
        // A window's swap waits for the frame to be drawn, the offscreen driver's does not:
        // the figures wait for it either way.
        if (o.stats) front.draw.waitForGpu();
        front.window.swap();
        stats.phase(stats.swap);
        stats.end(host.loads != loadsBefore, front.draw.lastCounts());
        if (last) break;
        ++frame;
    }
    std::cout.flush();
    if (o.stats) stats.print(front.window.pixelSize(), play::GlDraw::rendererName());
    return outputs.write(engine, front, recording, prefs);
}

} // namespace wf
