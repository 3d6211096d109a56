/*
 * Registers a menu component whose commands and Escape handling all come from MenuCommands.
 */
#include "game/flow/load_level.h"

namespace wf {

void LoadLevel::reflect(TypeBuilder<LoadLevel>& t) {
    t.module("flow").summary("scene commands: change scene by name, quit");
    reflectCommands(t);
}

} // namespace wf
