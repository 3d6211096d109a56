// The two moves every carrier shares: into a hand anchor, and down at a drop point.
//
// Both report whether they ran to the end. A missing reference stops them at the step that
// needs it, the way a null reference abandons the rest of a call in the engine this game
// comes from; the caller then abandons its own call too.
#pragma once

#include "engine/core/object.h"

namespace wf::carrying {

/// Re-parents `object` under `anchor` keeping its world pose, then puts it at the anchor's
/// origin with local scale 1. Its world rotation stays what it was at the pick-up.
bool placeInHand(GameObject* object, GameObject* anchor);

/// Detaches `object` keeping its world pose (it becomes a root object), then moves it to
/// the world position of `dropPoint`. Rotation and size stay as they were in the hand.
bool dropAt(GameObject* object, GameObject* dropPoint);

/// Shows or hides `object`; false when it is missing.
bool setShown(GameObject* object, bool shown);

/// Fires an animation trigger on the object's animation controller; false when the object
/// or its controller is missing.
bool fireTrigger(GameObject* object, const char* trigger);

} // namespace wf::carrying
