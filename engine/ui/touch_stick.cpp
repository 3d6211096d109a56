/*
 * Turns pointer hooks into two input axes and a knob position. Presses and drags both run
 * follow(), which sets held_; release and disabling both run onPointerUp(), which centres the axes
 * and the knob and clears it.
 */
#include "engine/ui/touch_stick.h"

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

#include <algorithm>

namespace wf {

void TouchStick::follow() {
    Input& in = Context::current().get<Input>();
    Vec3 c = transform().position();
    // The pointer is on the screen, the stick laid out on the reference screen: the offset
    // is measured where the stick is drawn, in its own scale.
    Vec2 centre(c.x, c.y);
    float scale = 1;
    if (auto* rt = gameObject().getComponent<RectTransform>()) {
        ScreenRect r = rt->screenRect();
        centre = r.centre;
        scale = r.scale;
    }
    Vec2 d = in.mousePosition() - centre;
    // With radius 80 and scale 1.5, a pointer 60 pixels to the right gives 60 / 120 = 0.5, and the
    // knob moves 40 reference units. A zero radius skips the division and leaves the knob at the
    // centre.
    if (radius > 0) d /= radius * scale;
    if (glm::length(d) > 1) d = glm::normalize(d);
    in.setAxis(horizontalAxis, d.x);
    in.setAxis(verticalAxis, d.y);
    if (GameObject* k = knob.get()) k->transform().setPosition(c + Vec3(d * radius, 0));
    held_ = true;
}

void TouchStick::onPointerUp() {
    // The guard lets onDisable() call this at any time without overwriting axes the stick isn't
    // driving.
    if (!held_) return;
    Input& in = Context::current().get<Input>();
    in.setAxis(horizontalAxis, 0);
    in.setAxis(verticalAxis, 0);
    if (GameObject* k = knob.get()) k->transform().setPosition(transform().position());
    held_ = false;
}

void TouchStick::onDisable() {
    onPointerUp();
}

void TouchStick::reflect(TypeBuilder<TouchStick>& t) {
    t.module("engine")
        .summary("an on-screen stick that drives the movement axes on touch screens")
        .setting("radius", &TouchStick::radius)
        .nonNegative()
        .setting("horizontalAxis", &TouchStick::horizontalAxis)
        .setting("verticalAxis", &TouchStick::verticalAxis)
        .setting("knob", &TouchStick::knob)
        .state("held", &TouchStick::held_);
}

} // namespace wf
