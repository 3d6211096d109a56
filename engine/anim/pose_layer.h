// An offset laid over an object's local pose: each lay() takes back what the last one added
// and adds the new one, so that whatever other components did to the pose in between is kept
// (net pose = their pose + this layer's offset). Animators and gaits pose objects this way.
#pragma once

#include "engine/core/math.h"

namespace wf {

class Transform;

class PoseLayer {
  public:
    /// Lays a move (in the object's own axes, times `unit`), a turn (after the object's own
    /// rotation) and a uniform scale factor in place of the last ones.
    void lay(Transform& tr, const Vec3& offset, const Quat& turn, float grow, float unit = 1);
    bool atRest() const { return laidOffset_ == Vec3(0) && turn_ == Quat(1, 0, 0, 0) && grow_ == 1; }

  private:
    Vec3 laidOffset_{0}; // the move as it went into the local position
    Quat turn_{1, 0, 0, 0};
    float grow_ = 1;
};

} // namespace wf
