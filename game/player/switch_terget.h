// A gesture handler: the bound gesture returns the virtual camera to the player through
// the level's camera switcher.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/player/game_manager.h"

namespace wf {

class SwitchTerget : public Component {
    WF_COMPONENT(SwitchTerget)
  public:
    /// The camera switcher to call.
    Ref<wf::GameManager> GameManager;

    /// Calls the switcher's switchTarget; the gesture record is not read.
    void ChangeColor2(Gesture gesture);
};

} // namespace wf
