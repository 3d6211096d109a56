// A UI element that shows what a camera sees, in its own rectangle (a minimap's frame),
// drawn in its place among the UI so that panels above it cover it. A camera shown by one
// is drawn there only, not as an overlay in the corner.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"

namespace wf {

class CameraImage : public Component {
    WF_COMPONENT(CameraImage)
  public:
    Ref<Camera> camera;
};

} // namespace wf
