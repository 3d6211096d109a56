// What the page and its tests ask of the game, as C functions exported to JavaScript
// (Module.ccall). The answers are JSON texts, valid until the next call.
#include "app/web/web_game.h"
#include "engine/core/text.h"
#include "engine/ui/ui.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <iostream>

namespace wf::web {

WebGame* game() {
    static WebGame* g = new WebGame(); // never freed: the page ends the process
    return g;
}

void WebHost::event(int, std::string_view category, std::string_view text) {
    if (category == "log")
        std::cout << printable(text) << std::endl;
    else if (category == "warning")
        std::cerr << "warning: " << printable(text) << std::endl;
}

void WebHost::openUrl(const std::string& url) {
    // The engine has checked that it is an http(s) link.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

namespace {
const char* answer(const nlohmann::json& j) {
    static std::string text;
    text = j.dump();
    return text.c_str();
}
} // namespace

} // namespace wf::web

using wf::web::game;

extern "C" {

/// {"scene": NAME, "frame": N, "screen": [W, H], "touches": [[X, Y]...], "prefs": {KEY: VALUE...}}:
/// the drawn picture's size and the touches the game sees (screen pixels from the bottom
/// left); the scene is "" before the start.
EMSCRIPTEN_KEEPALIVE const char* wf_web_state() {
    wf::web::WebGame& g = *game();
    nlohmann::json j;
    j["scene"] = g.engine && g.engine->hasScene() ? g.engine->scene().name() : "";
    j["frame"] = g.frames;
    wf::Vec2 screen = g.draw ? g.window.pixelSize() : wf::Vec2(0);
    j["screen"] = {screen.x, screen.y};
    j["touches"] = nlohmann::json::array();
    if (g.engine)
        for (const wf::Touch& t : g.engine->input().touches())
            j["touches"].push_back({t.position.x, t.position.y});
    j["prefs"] = nlohmann::json::object();
    if (g.prefs)
        for (auto& [k, v] : g.prefs->values())
            j["prefs"][k] = v;
    return wf::web::answer(j);
}

/// The rectangle of the active UI object named `name` in CSS pixels from the canvas's top
/// left corner, [x, y, width, height]; null when the scene has no such object.
EMSCRIPTEN_KEEPALIVE const char* wf_web_rect(const char* name) {
    wf::web::WebGame& g = *game();
    if (!g.engine || !g.engine->hasScene()) return wf::web::answer(nullptr);
    wf::Vec2 pixels = g.window.pixelSize(), css = g.window.windowSize();
    for (auto& o : g.engine->scene().objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy() || o->name != name) continue;
        auto* rt = o->getComponent<wf::RectTransform>();
        if (!rt) continue;
        wf::ScreenRect r = rt->screenRect();
        wf::Vec2 k = css / pixels;
        wf::Vec2 topLeft(r.centre.x - r.size.x * 0.5f, pixels.y - (r.centre.y + r.size.y * 0.5f));
        return wf::web::answer({topLeft.x * k.x, topLeft.y * k.y, r.size.x * k.x, r.size.y * k.y});
    }
    return wf::web::answer(nullptr);
}

/// Plays an input script (the format of `wayfinder run --input`) from the next frame on, its
/// frame 0 being that frame. Returns 0, or 2 with the faults on the console.
EMSCRIPTEN_KEEPALIVE int wf_web_script(const char* text) {
    wf::web::WebGame& g = *game();
    std::vector<wf::LoadFault> faults;
    wf::Script s;
    if (!wf::parseScriptText(text, "script", g.project, s, faults)) {
        for (auto& f : faults)
            std::cerr << f.text() << '\n';
        return 2;
    }
    for (auto& a : s.actions)
        a.frame += g.frames;
    g.script = std::move(s);
    g.player = std::make_unique<wf::ScriptPlayer>(g.script);
    return 0;
}

/// {"renderer": TEXT, "frames": [[WORK, GPU, INTERVAL, CALLS, TRIANGLES]...]}: the figures of
/// every frame since the last call (FrameFigures; kept only with ?stats=1), then forgotten.
EMSCRIPTEN_KEEPALIVE const char* wf_web_stats() {
    wf::web::WebGame& g = *game();
    nlohmann::json j;
    j["renderer"] = g.draw ? wf::play::GlDraw::rendererName() : "";
    j["frames"] = nlohmann::json::array();
    for (const wf::web::FrameFigures& f : g.figures)
        j["frames"].push_back({f.work, f.gpu, f.interval, f.calls, f.triangles});
    g.figures.clear();
    return wf::web::answer(j);
}

} // extern "C"
