// The player moves between places by teleport: its world position becomes the
// destination's, and its rotation and everything else stay as they were.
#pragma once

#include "engine/core/object.h"

namespace wf::flow {

/// Moves `who` to the world position of `to`. Returns false (and moves nothing) when
/// either is unset, which is a scene fault: the caller abandons the rest of its step.
inline bool teleport(GameObject* who, GameObject* to) {
    if (!who || !to) return false;
    who->transform().setPosition(to->transform().position());
    return true;
}

} // namespace wf::flow
