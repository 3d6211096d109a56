/*
 * Transform, visibility and animation steps that the carriers chain. Each returns false when a
 * reference it needs is missing, so a caller can stop its own sequence there.
 */
#include "game/interaction/carrying.h"

#include "engine/anim/animator.h"

namespace wf::carrying {

bool placeInHand(GameObject* object, GameObject* anchor) {
    if (!object || !anchor) return false;
    Transform& t = object->transform();
    // Keeping the world pose rewrites the local transform, so local scale and position must be set
    // after this call or they would be overwritten.
    t.setParent(&anchor->transform(), true);
    t.setLocalScale(Vec3(1, 1, 1));
    t.setLocalPosition(Vec3(0, 0, 0));
    return true;
}

bool dropAt(GameObject* object, GameObject* dropPoint) {
    if (!object) return false;
    object->transform().setParent(nullptr, true);
    // The object is already detached here: without a drop point it stays where the hand held it.
    if (!dropPoint) return false;
    object->transform().setPosition(dropPoint->transform().position());
    return true;
}

bool setShown(GameObject* object, bool shown) {
    if (!object) return false;
    object->setActive(shown);
    return true;
}

bool fireTrigger(GameObject* object, const char* trigger) {
    Animator* animator = object ? object->getComponent<Animator>() : nullptr;
    if (!animator) return false;
    animator->setTrigger(trigger);
    return true;
}

} // namespace wf::carrying
