// Zoom for a camera: eases the field of view of the camera on the same object toward the
// zoomed or the normal value every frame, and shows the scope overlay while zoomed.
// `Camzoom` (a UI button) toggles between the two.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class CameraZoom : public Component {
    WF_COMPONENT(CameraZoom)
  public:
    int zoom = 20;            ///< field of view while zoomed, degrees
    int normal = 60;          ///< field of view while not zoomed, degrees
    float smooth = 5;         ///< share of the gap closed per second
    Ref<GameObject> sniperBg; ///< scope overlay, shown while zoomed

    void update() override;
    /// Switches between the zoomed and the normal view.
    void Camzoom();

  private:
    bool isZoomed = false;
};

} // namespace wf
