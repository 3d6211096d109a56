// Small steps on scene references that the score and health components share: showing
// and hiding panels, writing labels, firing animation triggers.
//
// An unset or destroyed reference is a scene fault. Each helper returns false on one, and
// the caller then abandons the rest of that one call (as the original engine's exception
// would), so a broken scene never crashes the game and logs nothing extra.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"

#include <string>

namespace wf::hud {

/// Sets the active flag of a referenced scene object (show: true, hide: false).
inline bool setShown(const Ref<GameObject>& o, bool shown) {
    if (!o) return false;
    o->setActive(shown);
    return true;
}
inline bool show(const Ref<GameObject>& o) {
    return setShown(o, true);
}
inline bool hide(const Ref<GameObject>& o) {
    return setShown(o, false);
}

inline bool setText(const Ref<Text>& label, const std::string& text) {
    if (!label) return false;
    label->text = text;
    return true;
}

/// Fires a trigger on the object's animation controller; false when either is missing.
inline bool fireTrigger(GameObject* o, const char* trigger) {
    Animator* a = o ? o->getComponent<Animator>() : nullptr;
    if (!a) return false;
    a->setTrigger(trigger);
    return true;
}
inline bool fireTrigger(const Ref<GameObject>& o, const char* trigger) {
    return fireTrigger(o.get(), trigger);
}

} // namespace wf::hud
