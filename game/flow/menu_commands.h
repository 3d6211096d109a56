// The commands that every menu component offers its UI buttons: change scene by name and
// quit; and Escape quits the game on every frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>

namespace wf {

class MenuCommands : public Component {
  public:
    /// Escape quits the game.
    void update() override;

    void ChangeToScene(std::string sceneToChangeTo);
    void Exit();

  protected:
    /// Registers `ChangeToScene` then `Exit`.
    template <class T> static void reflectCommands(TypeBuilder<T>& t) {
        t.op("ChangeToScene", &T::ChangeToScene).op("Exit", &T::Exit);
    }
};

} // namespace wf
