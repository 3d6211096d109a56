// Scene commands for UI buttons: change scene by name and quit. Escape quits the game.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>

namespace wf {

class LoadLevel : public Component {
    WF_COMPONENT(LoadLevel)
  public:
    void update() override;

    void ChangeToScene(std::string sceneToChangeTo);
    void Exit();
};

} // namespace wf
