// The game in a browser: the desktop window's engine, drawing, text, sound and input
// handling, driven by the browser's frames (a page must never block, so there is no loop of
// our own: emscripten_set_main_loop calls one frame at a time). The content is the bundled
// data file, the preferences file lives in IndexedDB (web_prefs.h), and a few functions are
// exported for the page and its tests (web_hooks.cpp).
#include "app/session.h"
#include "app/web/web_game.h"
#include "app/web/web_prefs.h"
#include "app/window/rig.h"
#include "engine/core/reflect.h"
#include "engine/runtime/register_engine.h"
#include "game/register_game.h"

#include <SDL.h>
#include <emscripten.h>

#include <iostream>
#include <random>

namespace wf::web {

namespace {

// The frame that began at `start` (ms) has been asked of GL: its figures, once the GPU has drawn it.
void keepFigures(WebGame& g, double start) {
    double asked = emscripten_get_now();
    g.draw->waitForGpu();
    double drawn = emscripten_get_now();
    FrameFigures f;
    f.work = asked - start;
    f.gpu = drawn - asked;
    f.interval = g.lastStart > 0 ? start - g.lastStart : 0;
    f.calls = g.draw->lastCounts().calls;
    f.triangles = g.draw->lastCounts().triangles;
    g.lastStart = start;
    if (g.figures.size() < WebGame::kMaxFigures) g.figures.push_back(f);
}

void frame(void* arg) {
    WebGame& g = *static_cast<WebGame*>(arg);
    const double start = emscripten_get_now();
    g.events.poll();
    Vec2 size = g.window.pixelSize();
    setScreenSize(size);
    if (g.events.away()) {
        // Another tab or app in front: no game time passes; the picture stays, dimmed.
        g.draw->drawFrame(size, "Paused");
        g.clock.restart();
        return;
    }
    double dt = g.clock.next();
    const int k = g.frames;
    g.engine->runFrame(dt, [&] {
        g.queue.apply(g.engine->input());
        if (g.player) g.player->apply(*g.engine, k);
    });
    ++g.frames;
    g.sound.endFrame();
    play::followVirtualCamera();
    g.draw->drawFrame(size);
    g.prefsSync.afterFrame(*g.prefs);
    if (g.options.stats) keepFigures(g, start);
    if (g.frames == 1) EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    if (g.engine->quitRequested() || g.events.closed()) {
        g.prefs->save();
        g.prefsSync.afterFrame(*g.prefs);
        emscripten_cancel_main_loop();
        EM_ASM(if (Module.onQuit) Module.onQuit(););
    }
}

int start() {
    Registry& reg = Registry::get();
    registerEngineTypes(reg);
    registerGameTypes(reg);

    WebGame* g = game(); // lives as long as the page
    std::vector<LoadFault> faults;
    g->options = readPageOptions(faults);
    SessionOptions options;
    options.project = kProjectDir;
    options.scene = g->options.scene;
    options.dt = g->options.dt;
    SessionChecks checks;
    checks.assets = true;
    checks.options = std::move(faults);
    faults.clear();
    if (!prepareSession(options, checks, g->source, faults)) return reportFaults(faults);
    if (g->options.walk) {
        if (!parseScriptText(kWalkScript, "walk", g->project, g->script, faults)) return reportFaults(faults);
        g->player = std::make_unique<ScriptPlayer>(g->script);
    }
    // Touches reach the game as fingers; SDL's mouse copies of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Init(SDL_INIT_EVENTS);
    // Browsers start sound only after the first tap or key; SDL resumes it then.
    if (!g->assets.preload(g->project, faults)) return reportFaults(faults);
    std::string error;
    if (!g->fonts.open(kFont, error) || !g->window.open(g->project.title, g->project.screenWidth,
                                                        g->project.screenHeight, false, false, error)) {
        std::cerr << "wayfinder: " << error << '\n';
        return 2;
    }
    g->draw = std::make_unique<play::GlDraw>(g->assets, g->fonts, play::GlDraw::Target::Window);
    if (!g->draw->init(error)) {
        std::cerr << "wayfinder: " << error << '\n';
        return 2;
    }
    g->host = std::make_unique<WebHost>(g->sound);
    g->prefs = std::make_unique<Prefs>(kPrefsPath);
    std::string prefsWarning = g->prefs->open();
    g->prefsSync.opened(*g->prefs);
    g->engine = std::make_unique<Engine>(g->project, *g->host, *g->prefs, std::random_device{}());
    if (!prefsWarning.empty()) {
        g->engine->warning(prefsWarning);
        g->prefsSync.request(); // the damaged file was set aside: keep that in the store too
    }
    g->clock = play::FrameClock(g->options.dt, false);
    setScreenSize(g->window.pixelSize());
    g->engine->begin(g->options.scene);
    emscripten_set_main_loop_arg(frame, g, 0, false);
    return 0;
}

} // namespace

} // namespace wf::web

int main() {
    int status = wf::web::start();
    if (status != 0)
        EM_ASM({
            if (Module.onStartFailed) Module.onStartFailed();
        });
    return status;
}
