// One game in the page: everything the browser's frames work on, kept for the page's life.
#pragma once

#include "app/assets/assets.h"
#include "app/script.h"
#include "app/session.h"
#include "app/web/page_options.h"
#include "app/web/web_prefs.h"
#include "app/window/event_pump.h"
#include "app/window/frame_clock.h"
#include "app/window/gl_draw.h"
#include "app/window/input_queue.h"
#include "app/window/sound.h"
#include "app/window/text.h"
#include "app/window/window.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"

#include <memory>
#include <string>
#include <vector>

namespace wf::web {

// Where the page puts things (the data file and pre.js).
inline constexpr const char* kProjectDir = "/content";
inline constexpr const char* kFont = "/fonts/DejaVuSans.ttf";
inline constexpr const char* kPrefsPath = "/prefs/prefs.json";

/// Log lines to the console, links in a new tab, sound through SDL_mixer (Web Audio).
class WebHost : public Host {
  public:
    explicit WebHost(play::Sound& sound) : sound_(sound) {}
    void event(int frame, std::string_view category, std::string_view text) override;
    void openUrl(const std::string& url) override;
    void playClip(const std::string& path, float volume, bool loop, const void* source) override {
        sound_.play(path, volume, loop, source);
    }
    void stopClips(const void* source) override { sound_.stop(source); }

  private:
    play::Sound& sound_;
};

/// One frame's figures, kept when the page asks for them (?stats=1); times in milliseconds.
struct FrameFigures {
    double work = 0;     // the frame function: events, engine, sound, the GL calls
    double gpu = 0;      // then the wait for the GPU to have drawn the frame
    double interval = 0; // from the previous frame's start (the browser's pace)
    int calls = 0;       // GlDraw's counts
    long long triangles = 0;
};

struct WebGame {
    SessionSource source;
    const ProjectDesc& project = source.project;
    // The sound device opens with the assets' preload (SDL_mixer on Web Audio).
    assets::AssetStore assets{assets::Mixer::Output::Device};
    play::Fonts fonts;
    play::Window window;
    std::unique_ptr<play::GlDraw> draw;
    play::Sound sound{assets};
    std::unique_ptr<WebHost> host;
    std::unique_ptr<Prefs> prefs;
    PrefsSync prefsSync;
    std::unique_ptr<Engine> engine;
    play::InputQueue queue;
    play::EventPump events{window, queue};
    play::FrameClock clock{std::nullopt, false};
    // An input script handed over by the page (its tests), frames counted from its start.
    Script script;
    std::unique_ptr<ScriptPlayer> player;
    int frames = 0;
    PageOptions options;
    // Since the page last read them (wf_web_stats); at most kMaxFigures, the later dropped.
    std::vector<FrameFigures> figures;
    static constexpr size_t kMaxFigures = 100000;
    double lastStart = 0;
};

/// The page's game, once started.
WebGame* game();

} // namespace wf::web
