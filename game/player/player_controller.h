// Waypoint hops: the moved transform stands on one of an ordered list of waypoints; the
// Space key or the `st` button puts it on the next one (position, then rotation),
// wrapping after the last.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <vector>

namespace wf {

class PlayerController : public Component {
    WF_COMPONENT(PlayerController)
  public:
    /// The moved transform; the component's own when the scene leaves it empty.
    Ref<GameObject> playerTransform;
    /// The waypoints, in hop order.
    std::vector<Ref<GameObject>> targetLocations;

    /// Takes its own transform if none is set, then stands on the current waypoint.
    void start() override;
    /// Advances when Space went down this frame.
    void update() override;

    /// Advances to the next waypoint, as the Space key does (a UI button's entry point).
    void st();
    /// Puts the moved transform on waypoint `index`; an index outside the list does nothing.
    void MoveToTargetLocation(int index);

  private:
    void advance();

    int currentTargetIndex = 0;
};

} // namespace wf
