// Whether a thing is being carried: it hangs under the player (an ancestor tagged "Player").
#pragma once

#include "engine/core/object.h"
#include "game/common/names.h"

namespace wf {

inline bool carriedByPlayer(const GameObject& o) {
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().tag == names::kTagPlayer) return true;
    return false;
}

} // namespace wf
