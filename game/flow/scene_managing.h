// Scene commands for UI buttons: change scene by build index or by name, quit, and start
// a new game (erase the saved progress). Escape quits the game.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>

namespace wf {

class SceneManaging : public Component {
    WF_COMPONENT(SceneManaging)
  public:
    void update() override;

    void ChangeScene(int sceneIndex);
    void ChangeToScene(std::string sceneToChangeTo);
    void QuitGame();
    void Exit();
    /// Erases every saved key; nothing on screen changes until a scene reads the store.
    void NewGame();
};

} // namespace wf
