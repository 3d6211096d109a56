// Scene commands for UI buttons: change scene by build index or by name, quit, and start
// a new game (erase the saved progress). Escape quits the game.
#pragma once

#include "game/flow/menu_commands.h"

namespace wf {

class SceneManaging : public MenuCommands {
    WF_COMPONENT(SceneManaging)
  public:
    void ChangeScene(int sceneIndex);
    void QuitGame();
    /// Erases every saved key; nothing on screen changes until a scene reads the store.
    void NewGame();
};

} // namespace wf
