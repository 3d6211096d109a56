/*
 * Drains two kinds of countdown bar from update(), one unit whenever the cooldown flag is clear,
 * after start() has called startBar().
 */
#include "game/combat/timer.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "game/combat/hud.h"
#include "game/common/names.h"

namespace wf {

void Timer::start() {
    startBar();
}

void Timer::update() {
    // 2 is the last value reduced, so the count rests at 1.
    if (!onCD && currentHealth >= 2) changeHealth(-1);
}

void Timer::reflect(TypeBuilder<Timer>& t) {
    t.module("combat").summary("countdown bar from maxHealth down to 1, one unit per cooldown");
    reflectBar(t);
}

void TimeControler::start() {
    if (!hud::hide(lose)) return;
    startBar();
}

void TimeControler::update() {
    // Checked first, so that Escape works even on a frame where the next line returns early.
    if (input::getKeyDown(names::kKeyEscape)) world::quit();
    // Unlike Timer, a count of 1 is still reduced here, so this one ends at 0.
    if (!onCD && currentHealth >= 1 && !changeHealth(-1)) return;
    if (currentHealth <= 1) hud::show(lose);
}

void TimeControler::ChangeToScene(std::string sceneName) {
    scenes::load(sceneName);
}

void TimeControler::reflect(TypeBuilder<TimeControler>& t) {
    t.module("combat")
        .summary("countdown bar down to 0 with a lose panel; Escape quits; loads scenes by name")
        .setting("lose", &TimeControler::lose);
    reflectBar(t);
    t.op("ChangeToScene", &TimeControler::ChangeToScene);
}

} // namespace wf
