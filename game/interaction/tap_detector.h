// Turns a finger touching down, or a left click when no finger is on the screen, into the
// tap message "OnTap" for the scene object under it.
//
// Every frame: with one or more touches, only the first touch counts, and only in the frame
// it began; with none, a left button that went down this frame counts. The ray goes from
// the main camera through that screen point, with unlimited length, against the layers in
// `tapLayerMask`; other layers neither receive the tap nor block the ray. The message goes
// to the object carrying the hit collider's rigid body (or the collider's own object), and
// reaches every component of it that has an "OnTap" operation. At most one ray per frame.
// When the project sets `uiTakesTaps`, a point on a UI element that takes the pointer sends
// no ray at all.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class TapDetector : public Component {
    WF_COMPONENT(TapDetector)
  public:
    /// Bit i stands for physics layer i; the default (no layer) lets no tap hit anything.
    int tapLayerMask = 0;

    void update() override;
};

} // namespace wf
