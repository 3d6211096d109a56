#include "game/interaction/tap_detector.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/common/names.h"

namespace wf {

void TapDetector::reflect(TypeBuilder<TapDetector>& t) {
    t.module("engine")
        .summary("turns a touch-down or a click into the tap message for the object under it")
        .setting("tapLayerMask", &TapDetector::tapLayerMask);
}

void TapDetector::update() {
    Vec2 point;
    if (input::touchCount() >= 1) {
        // A finger that is already down (or a second finger) is not a new tap, and on a
        // touch device a touch must not count again as a click.
        Touch first = input::getTouch(0);
        if (first.phase != TouchPhase::Began) return;
        point = first.position;
    } else if (input::getMouseButtonDown()) {
        point = input::mousePosition();
    } else {
        return;
    }
    // A project that lets the UI take its taps keeps a press on a button or panel away
    // from the world behind it.
    if (ui::takesTap(point)) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    auto hit = physics::raycast(camera->screenPointToRay(point), static_cast<unsigned>(tapLayerMask));
    if (hit) world::sendMessage(hit->object, names::kMsgOnTap);
}

} // namespace wf
