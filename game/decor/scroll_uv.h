// Scrolls the main texture of its object's own material copy with game time, so objects
// sharing the material stay still. The offset grows without bound; the texture wraps.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class scrollUV : public Component {
    WF_COMPONENT(scrollUV)
  public:
    /// Texture units per second, horizontally and vertically.
    float ScrollX = 0.5f;
    float ScrollY = 0.5f;

    void update() override;
};

} // namespace wf
