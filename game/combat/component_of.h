// Reaching a component through a scene-set object reference.
#pragma once

#include "engine/core/object.h"

namespace wf {

/// The first component of type T on the referenced object; null when the reference is
/// unset or destroyed, or the object has none. Callers treat null as a scene fault and
/// abandon the rest of their call, as the original engine's exception did.
template <class T> T* componentOf(const Ref<GameObject>& o) {
    return o ? o->getComponent<T>() : nullptr;
}

} // namespace wf
