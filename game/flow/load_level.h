// Scene commands for UI buttons: change scene by name and quit. Escape quits the game.
#pragma once

#include "game/flow/menu_commands.h"

namespace wf {

class LoadLevel : public MenuCommands {
    WF_COMPONENT(LoadLevel)
};

} // namespace wf
