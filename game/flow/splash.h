// The splash screen: fades an image in, holds it, fades it out, then loads the scene
// that follows in build order. Without an image the next scene loads at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"

namespace wf {

class Splash : public Component {
    WF_COMPONENT(Splash)
  public:
    Ref<Image> splashTexture;
    /// Seconds of the fade-in and of the fade-out.
    float animationTime = 1;
    /// Seconds the image is held.
    float stayTime = 2;
    /// 0 fading in, 1 holding, 2 fading out, 3 done (loading the next scene).
    int state = 0;

    void start() override;
    void update() override;

  private:
    float stateTime = 0; // game time at which the current state ends
    Color color{0};      // written to the image while a state runs
};

} // namespace wf
