#include "game/decor/scroll_uv.h"

#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace wf {

void scrollUV::reflect(TypeBuilder<scrollUV>& t) {
    t.module("decor")
        .summary("scrolls its own material's texture with game time")
        .setting("ScrollX", &scrollUV::ScrollX)
        .setting("ScrollY", &scrollUV::ScrollY);
}

void scrollUV::update() {
    Renderer* r = gameObject().getComponent<Renderer>();
    if (!r) return;
    // From the game time itself rather than summed deltas, so the offset never drifts.
    float t = static_cast<float>(gametime::now());
    r->material().textureOffset = Vec2(t * ScrollX, t * ScrollY);
}

} // namespace wf
