#include "game/decor/fps_display.h"

#include "engine/core/time.h"

#include <cmath>
#include <cstdio>

namespace wf {

void FPSDisplay::reflect(TypeBuilder<FPSDisplay>& t) {
    t.module("decor").summary("shows the frame rate as \"FPS: N\"").setting("fpsText", &FPSDisplay::fpsText);
}

void FPSDisplay::update() {
    float dt = gametime::delta();
    // A paused game (time scale 0) has no rate to show; keep the last one.
    if (!(dt > 0)) return;
    float rate = 1.0f / dt;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    double rounded = std::nearbyint(static_cast<double>(rate));
    char buf[64];
    std::snprintf(buf, sizeof buf, "FPS: %.0f", rounded);
    if (!fpsText) return;
    fpsText->text = buf;
}

} // namespace wf
