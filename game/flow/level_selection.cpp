/*
 * Turns the saved level index into the state of the level buttons, once, when the screen starts.
 */
#include "game/flow/level_selection.h"

#include "engine/prefs/prefs.h"
#include "game/common/names.h"

namespace wf {

void LevelSelection::reflect(TypeBuilder<LevelSelection>& t) {
    t.module("flow")
        .summary("disables the level-select buttons beyond the saved level")
        .setting("lvlButtons", &LevelSelection::lvlButtons);
}

void LevelSelection::start() {
    // A fresh game has the first level of the chain unlocked.
    int levelAt = prefs::getInt(names::kKeyLevelAt, names::kFirstChainBuildIndex);
    for (std::size_t j = 0; j < lvlButtons.size(); ++j) {
        // With 4 saved and the chain starting at 2, buttons 0 to 2 (levels 2 to 4) are skipped and
        // button 3 (level 5) is the first one disabled.
        if (static_cast<int>(j) + names::kFirstChainBuildIndex <= levelAt) continue;
        Button* button = lvlButtons[j].get();
        if (!button) return;
        button->interactable = false;
    }
}

} // namespace wf
