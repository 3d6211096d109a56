// Distance fog for a camera: put on the camera's object, it fades what the camera draws
// toward `color` (the camera's background colour while `color` is fully transparent) from
// `start` to `end` metres away, so that a world's far edge melts into its sky. With `height`
// above 0 the haze thins upward and is gone that many metres above the ground (y = 0), so a
// sun or a hilltop high in the sky stays clear. Only the window draws it; headless runs are
// unchanged.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class Fog : public Component {
    WF_COMPONENT(Fog)
  public:
    float start = 60;
    float end = 300;
    float height = 0;
    Color color{0, 0, 0, 0};
};

} // namespace wf
