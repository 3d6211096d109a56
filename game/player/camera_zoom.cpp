/*
 * Camzoom just flips a flag, and the next update turns that flag into overlay visibility and a
 * goal for the field of view.
 */
#include "game/player/camera_zoom.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace wf {

void CameraZoom::reflect(TypeBuilder<CameraZoom>& t) {
    t.module("player")
        .summary("eases the field of view between normal and zoomed")
        .setting("zoom", &CameraZoom::zoom)
        .setting("normal", &CameraZoom::normal)
        .setting("smooth", &CameraZoom::smooth)
        .state("isZoomed", &CameraZoom::isZoomed)
        .setting("sniperBg", &CameraZoom::sniperBg)
        .op("Camzoom", &CameraZoom::Camzoom);
}

void CameraZoom::Camzoom() {
    isZoomed = !isZoomed;
}

void CameraZoom::update() {
    GameObject* overlay = sniperBg.get();
    if (!overlay) return; // a missing scene reference abandons the frame's work
    overlay->setActive(isZoomed);
    float goal = static_cast<float>(isZoomed ? zoom : normal);
    Camera* cam = gameObject().getComponent<Camera>();
    if (!cam) return;
    // With smooth 5 and a 0.02 s frame the share is 0.1, so zooming in from 60 toward 20 gives 56,
    // then 52.4. The clamp keeps a long frame from overshooting the goal.
    cam->fieldOfView += (goal - cam->fieldOfView) * clamp01(gametime::delta() * smooth);
}

} // namespace wf
