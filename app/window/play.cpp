// `wayfinder play`: the game in a window. The same engine and frame order as `run`, fed by
// the keyboard, the mouse and touch instead of (or besides) a script, with the frame drawn
// and shown after each engine frame.
#include "app/play.h"

#include "app/dump.h"
#include "app/run.h"
#include "app/script.h"
#include "app/window/assets.h"
#include "app/window/gl_draw.h"
#include "app/window/input_queue.h"
#include "app/window/platform.h"
#include "app/window/rig.h"
#include "app/window/sound.h"
#include "app/window/text.h"
#include "app/window/window.h"
#include "engine/core/reflect.h"
#include "engine/input/input.h"
#include "engine/menu/pause_menu.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/loader.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <random>

namespace wf {

namespace {

constexpr double kMaxFrameTime = 0.1; // a longer stall is not simulated: physics would spiral

class PlayHost : public Host {
  public:
    explicit PlayHost(play::Sound& sound) : sound_(sound) {}
    void event(int, std::string_view cat, std::string_view text) override {
        if (cat == "log")
            std::cout << text << std::endl;
        else if (cat == "warning")
            std::cout << "warning: " << text << std::endl;
    }
    void openUrl(const std::string& url) override {
        if (!play::openInBrowser(url))
            std::cerr << "warning: cannot open " << url << " (is xdg-open installed?)\n";
    }
    void playClip(const std::string& path, float volume, bool loop, const void* source) override {
        sound_.play(path, volume, loop, source);
    }
    void stopClips(const void* source) override { sound_.stop(source); }
    void setMix(float music, float effects) override { sound_.setMix(music, effects); }

  private:
    play::Sound& sound_;
};

int reportFaults(const std::vector<LoadFault>& faults) {
    for (auto& f : faults)
        std::cerr << f.text() << '\n';
    return 2;
}

bool parseSize(const std::string& s, int& w, int& h) {
    unsigned a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(s.c_str(), "%u%c%u%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

/// SDL's lifetime for one session, ended last.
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

struct FrameStats {
    int frames = 0;
    double engine = 0, draw = 0, swap = 0, thread = 0, process = 0, wall = 0;
    void print(Vec2 size, const std::string& renderer) const {
        if (frames == 0) return;
        std::fprintf(stderr, "stats: drawn by %s\n", renderer.c_str());
        auto ms = [&](double s) { return s * 1000.0 / frames; };
        std::fprintf(stderr,
                     "stats: %d frames at %dx%d: %.2f ms wall, %.2f ms CPU of the window loop (engine %.2f, "
                     "draw %.2f, swap %.2f), %.2f ms CPU of the whole process\n",
                     frames, static_cast<int>(size.x), static_cast<int>(size.y), ms(wall), ms(thread),
                     ms(engine), ms(draw), ms(swap), ms(process));
    }
};

} // namespace

int runPlay(const PlayOptions& o) {
    // Everything that can be wrong with the input is said before a window opens.
    std::vector<LoadFault> faults;
    ProjectDesc project;
    std::string dir = o.project.empty() ? defaultProjectDir() : o.project;
    loadProject(dir, project, faults, true);
    if (!faults.empty()) return reportFaults(faults);
    if (!o.scene.empty() && project.buildIndexOf(o.scene) < 0)
        faults.push_back({"--scene", 0, "unknown scene '" + o.scene + "' (not in the build list)"});
    if (o.frames < 0) faults.push_back({"--frames", 0, "must not be negative"});
    if (o.dt < 0) faults.push_back({"--dt", 0, "must not be negative"});
    int width = project.screenWidth, height = project.screenHeight;
    if (!o.size.empty() && !parseSize(o.size, width, height))
        faults.push_back({"--size", 0, "must be WIDTHxHEIGHT in pixels, e.g. 1280x720"});
    Script script;
    if (!o.input.empty()) parseScript(o.input, project, script, faults);
    if (!faults.empty()) return reportFaults(faults);
    play::AssetStore assets;
    if (!assets.preload(project, faults)) return reportFaults(faults);

    SdlSession sdl;
    play::Fonts fonts;
    std::string error;
    if (!fonts.open(o.font.empty() ? play::kDefaultFont : o.font, error)) {
        std::cerr << "wayfinder play: " << error << '\n';
        return 2;
    }
    play::Window window;
    if (!window.open(project.title, width, height, o.size.empty(), o.fullscreen, error)) {
        std::cerr
            << "wayfinder play: cannot open a window: " << error
            << "\n  (no display? set DISPLAY or WAYLAND_DISPLAY; to play without one, use 'wayfinder run' "
               "with an input script)\n";
        return 2;
    }
    play::GlDraw draw(assets, fonts);
    if (!draw.init(error)) {
        std::cerr << "wayfinder play: " << error << '\n';
        return 2;
    }
    play::Sound sound;
    sound.open();
    sound.preload(project);

    std::string prefsPath = o.prefs.empty() ? play::userPrefsPath() : o.prefs;
    if (prefsPath.empty())
        std::cerr << "warning: no home folder: preferences are kept until the window closes\n";
    PlayHost host(sound);
    Prefs prefs(prefsPath);
    std::string prefsWarning = prefs.open();
    unsigned seed = o.seed >= 0 ? static_cast<unsigned>(o.seed) : std::random_device{}();
    Engine engine(project, host, prefs, seed);
    if (!prefsWarning.empty()) engine.warning(prefsWarning);
    play::describeScreen(window);
    engine.begin(o.scene);

    // A scripted session is not paused by focus: nobody is there to give it back.
    const bool interactive = o.input.empty() && o.frames == 0;
    play::InputQueue queue;
    ScriptPlayer player(script);
    bool running = true, focused = true, minimised = false;
    play::ImageData shot;
    bool shotTaken = false;
    FrameStats stats;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool firstFrame = true;

    for (int k = 0; running;) {
        if (o.beforeFrame) o.beforeFrame(k);
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focused = false;
                    queue.releaseAll();
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    focused = true;
                } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    minimised = true;
                } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                           ev.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                    minimised = false;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (ev.key.repeat) break;
                bool down = ev.type == SDL_KEYDOWN;
                SDL_Keycode sym = ev.key.keysym.sym;
                bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
                if (sym == SDLK_F11 || (enter && (ev.key.keysym.mod & KMOD_ALT))) {
                    if (down) window.toggleFullscreen();
                    break;
                }
                if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK ||
                    ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                    queue.back(down);
                    break;
                }
                queue.key(play::keyName(sym), down);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                queue.mouseButton(ev.type == SDL_MOUSEBUTTONDOWN,
                                  play::windowToScreen(Vec2(ev.button.x, ev.button.y), window.windowSize(),
                                                       window.pixelSize()));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                queue.mouseMove(play::windowToScreen(Vec2(ev.motion.x, ev.motion.y), window.windowSize(),
                                                     window.pixelSize()));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                             : TouchPhase::Moved;
                long long id = static_cast<long long>(ev.tfinger.touchId) * 1000003LL +
                               static_cast<long long>(ev.tfinger.fingerId);
                queue.finger(id, phase,
                             play::fingerToScreen(Vec2(ev.tfinger.x, ev.tfinger.y), window.pixelSize()));
                break;
            }
            default:
                break;
            }
        }
        if (!running) break;
        Vec2 size = window.pixelSize();
        play::describeScreen(window);
        if (interactive && (!focused || minimised)) {
            // Paused: no game time passes; the picture stays, dimmed.
            if (!minimised) {
                draw.drawFrame(size, "Paused");
                window.swap();
            }
            SDL_WaitEventTimeout(nullptr, 200);
            last = SDL_GetPerformanceCounter();
            continue;
        }

        Uint64 now = SDL_GetPerformanceCounter();
        double measured = static_cast<double>(now - last) / freq;
        last = now;
        double dt = o.dt > 0 ? o.dt : firstFrame ? 1.0 / 60 : std::clamp(measured, 1e-4, kMaxFrameTime);
        firstFrame = false;

        double t0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID), p0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        auto w0 = std::chrono::steady_clock::now();
        const int frame = k;
        engine.runFrame(dt, [&] {
            queue.apply(engine.input(), [] {
                PauseMenu* menu = PauseMenu::find();
                if (menu) menu->Toggle();
                return menu != nullptr;
            });
            player.apply(engine, frame);
        });
        ++k;
        play::followVirtualCamera();
        double t1 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        draw.drawFrame(size);
        bool lastFrame = engine.quitRequested() || (o.frames > 0 && k >= o.frames);
        if (lastFrame && !o.screenshot.empty()) {
            shot = draw.readPixels();
            shotTaken = true;
        }
        double t2 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        window.swap();
        double t3 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        ++stats.frames;
        stats.engine += t1 - t0;
        stats.draw += t2 - t1;
        stats.swap += t3 - t2;
        stats.thread += t3 - t0;
        stats.process += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - p0;
        stats.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        if (lastFrame) running = false;
    }
    std::cout.flush();
    if (o.stats) stats.print(window.pixelSize(), play::GlDraw::rendererName());

    int status = 0;
    if (!o.screenshot.empty()) {
        if (!shotTaken) {
            // Closed before the last frame: the picture as it stands.
            Vec2 size = window.pixelSize();
            draw.drawFrame(size);
            shot = draw.readPixels();
        }
        if (!play::writePng(o.screenshot, shot)) {
            std::cerr << o.screenshot << ": cannot write the screenshot\n";
            status = 2;
        }
    }
    if (!o.dump.empty()) {
        std::ofstream out(o.dump);
        out << dumpState(engine).dump(1) << '\n';
        if (!out) {
            std::cerr << o.dump << ": cannot write the state dump\n";
            status = 2;
        }
    }
    prefs.save();
    return status;
}

} // namespace wf
