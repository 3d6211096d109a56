/*
 * A press stores the grab offset in screen space, and each drag event uses it to turn the pointer
 * back into a world position. The scoring runs beside this on the class counter and shares no
 * state with the dragging.
 */
#include "game/combat/drag.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/combat/hud.h"
#include "game/combat/score_keeper.h"

namespace wf {

void drag::start() {
    score::showBest(highScore);
}

void drag::update() {
    // The controls are hidden only once the panel could be shown, so an unset Win leaves them on
    // screen.
    if (points() > 1000 && hud::show(Win)) hud::hide(playerControllUI);
}

void drag::onDisable() {
    score::saveBest(points());
}

void drag::onPointerDown() {
    Camera* cam = Camera::main();
    if (!cam) return;
    dist = cam->worldToScreenPoint(transform().position());
    Vec2 p = input::mousePosition();
    // With the object at screen x 300 and the pointer at 310, posX is 10; a later pointer at 400
    // puts the object at 390, so it does not jump to the pointer.
    posX = p.x - dist.x;
    posY = p.y - dist.y;
}

void drag::onPointerDrag() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec2 p = input::mousePosition();
    transform().setPosition(cam->screenToWorldPoint({p.x - posX, p.y - posY, dist.z}));
}

void drag::reflect(TypeBuilder<drag>& t) {
    t.module("combat")
        .summary("draggable score keeper: counter label, best score, win above 1000")
        .counter()
        .setting("score", &drag::score)
        .setting("highScore", &drag::highScore)
        .setting("dist", &drag::dist)
        .setting("posX", &drag::posX)
        .setting("posY", &drag::posY)
        .setting("Win", &drag::Win)
        .setting("playerControllUI", &drag::playerControllUI)
        .op("RollDisc", &drag::RollDisc)
        .op("Reset", &drag::Reset);
}

} // namespace wf
