/*
 * Builds the in-level menu's settings and operations from slot numbers and runs every panel toggle
 * through one function. reflect() binds each operation to a slot of minimaps or objectives, and
 * toggle() flips the shared flag and sets that panel.
 */
#include "game/flow/menu_controller.h"

#include "engine/core/log.h"

#include <string>

namespace wf {

namespace {
// Slot 1 of the minimaps has no number in its names.
std::string minimapSuffix(std::size_t slot) {
    return slot == 1 ? "" : std::to_string(slot);
}
} // namespace

void MenuController::reflect(TypeBuilder<MenuController>& t) {
    t.module("flow")
        .summary("the in-level menu: scene commands and eleven panel toggles")
        .setting("isToggled", &MenuController::isToggled);
    for (std::size_t i = 0; i < 6; ++i)
        t.setting("Minimap" + minimapSuffix(i), &MenuController::minimaps, i);
    for (std::size_t i = 0; i < 5; ++i)
        t.setting("Objective" + std::to_string(i + 1), &MenuController::objectives, i);
    reflectCommands(t);
    // The slot is captured by value because the operation runs long after the loop variable is
    // gone.
    for (std::size_t i = 0; i < 6; ++i)
        t.call("showminimap" + minimapSuffix(i), [i](MenuController& m) { m.toggle(m.minimaps[i].get()); });
    for (std::size_t i = 0; i < 5; ++i)
        t.call("showmObjective" + std::to_string(i + 1),
               [i](MenuController& m) { m.toggle(m.objectives[i].get()); });
}

// From a clear flag, showminimap0 sets it and hides Minimap0; showmObjective1 then clears it and
// shows Objective1. The flag flips before the null test, so pressing an unset slot still changes
// what the next press does.
void MenuController::toggle(GameObject* panel) {
    bool old = isToggled;
    isToggled = !old;
    if (old) {
        logLine("Toggle is OFF");
        if (!panel) return;
        panel->setActive(true);
    } else {
        logLine("Toggle is ON");
        if (!panel) return;
        panel->setActive(false);
    }
}

} // namespace wf
