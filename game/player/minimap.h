// An overhead minimap camera: after the frame's other work it stands straight above the
// player at its own unchanged height, looking down, turned with the player's heading.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class Minimap : public Component {
    WF_COMPONENT(Minimap)
  public:
    Ref<GameObject> player; ///< the tracked transform

    void lateUpdate() override;
};

} // namespace wf
