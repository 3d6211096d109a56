/*
 * Passes scene changes and quitting on to the engine for the menu components that derive from it.
 */
#include "game/flow/menu_commands.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "game/common/names.h"

namespace wf {

// A derived menu that overrides update() must call this one to keep the Escape key working.
void MenuCommands::update() {
    if (input::getKeyDown(names::kKeyEscape)) world::quit();
}

void MenuCommands::ChangeToScene(std::string sceneToChangeTo) {
    scenes::load(sceneToChangeTo);
}

void MenuCommands::Exit() {
    world::quit();
}

} // namespace wf
