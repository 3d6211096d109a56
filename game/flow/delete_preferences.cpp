/*
 * Polls the M key on each update and wipes the saved preferences at once, with no confirmation
 * step.
 */
#include "game/flow/delete_preferences.h"

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/common/names.h"

namespace wf {

void DeletePreferences::reflect(TypeBuilder<DeletePreferences>& t) {
    t.module("flow").summary("erases every saved key when M is pressed");
}

void DeletePreferences::update() {
    if (input::getKeyDown(names::kKeyM)) prefs::deleteAll();
}

} // namespace wf
