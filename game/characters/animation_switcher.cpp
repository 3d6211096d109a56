/*
 * Lets a button step through animation triggers by handing this component's animator, names and
 * counter to the shared trigger cycle, which advances the counter in place.
 */
#include "game/characters/animation_switcher.h"

#include "game/characters/dialogue_cycles.h"

namespace wf {

void AnimationSwitcher::reflect(TypeBuilder<AnimationSwitcher>& t) {
    t.module("characters")
        .summary("steps through animation triggers from a button")
        .setting("animator", &AnimationSwitcher::animator)
        .setting("animationNames", &AnimationSwitcher::animationNames)
        .state("currentAnimationIndex", &AnimationSwitcher::currentAnimationIndex)
        .op("SwitchAnimation", &AnimationSwitcher::SwitchAnimation);
}

void AnimationSwitcher::SwitchAnimation() {
    // The result can be dropped because no step follows; with the animator missing the counter
    // stays put.
    dialogue::nextTrigger(animator, animationNames, currentAnimationIndex);
}

} // namespace wf
