/*
 * Each operation looks up the Animator on the component's own object at the moment of the press
 * and sets one trigger on it. An object without an Animator ignores the press.
 */
#include "game/decor/animation_test.h"

#include "engine/anim/animator.h"
#include "game/common/names.h"

namespace wf {

void AnimationTest::reflect(TypeBuilder<AnimationTest>& t) {
    t.module("decor")
        .summary("buttons firing anim2 (click) and anim1 (click2) on its animator")
        .op("click", &AnimationTest::click)
        .op("click2", &AnimationTest::click2);
}

void AnimationTest::click() {
    if (Animator* a = gameObject().getComponent<Animator>()) a->setTrigger(names::kAnim2);
}

void AnimationTest::click2() {
    if (Animator* a = gameObject().getComponent<Animator>()) a->setTrigger(names::kAnim1);
}

} // namespace wf
