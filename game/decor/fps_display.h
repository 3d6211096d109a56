// Shows the frame rate, 1 / delta time rounded to the nearest whole number (halves to
// the even neighbour), as "FPS: N".
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"

namespace wf {

class FPSDisplay : public Component {
    WF_COMPONENT(FPSDisplay)
  public:
    /// Where the rate is shown.
    Ref<Text> fpsText;

    void update() override;
};

} // namespace wf
