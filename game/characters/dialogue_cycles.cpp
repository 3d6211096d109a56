/*
 * Steps through labels, clips and trigger names one entry per call, keeping the position in an int
 * that the caller owns and passes by reference. The line counter names the entry on show, while
 * the clip and trigger counters name the entry to use next. A missing source or animator ends a
 * step before its counter moves, so the same entry is tried again on the next call.
 */
#include "game/characters/dialogue_cycles.h"

#include "engine/core/log.h"

namespace wf::dialogue {

namespace {
// Folds an index out of range and an unset label into one null, so callers need a single check.
GameObject* lineObject(const std::vector<Ref<Text>>& texts, int i) {
    if (i < 0 || i >= static_cast<int>(texts.size())) return nullptr;
    Text* t = texts[i].get();
    return t ? &t->gameObject() : nullptr;
}
} // namespace

bool hideAllButFirst(const std::vector<Ref<Text>>& texts) {
    for (int i = 1; i < static_cast<int>(texts.size()); ++i) {
        GameObject* o = lineObject(texts, i);
        if (!o) return false;
        o->setActive(false);
    }
    return true;
}

bool nextLine(const std::vector<Ref<Text>>& texts, int& currentIndex) {
    if (texts.empty()) return true;
    GameObject* shown = lineObject(texts, currentIndex);
    if (!shown) return false;
    shown->setActive(false);
    // With three lines, index 2 gives (2 + 1) % 3 = 0; the empty check above keeps the divisor
    // from being zero.
    currentIndex = (currentIndex + 1) % static_cast<int>(texts.size());
    GameObject* next = lineObject(texts, currentIndex);
    if (!next) return false;
    next->setActive(true);
    return true;
}

bool nextClip(const std::vector<AudioClip>& clips, const Ref<AudioSource>& source, int& currentClipIndex) {
    // With two clips the calls play 0, then 1, and the third only resets the counter, which needs
    // no source.
    if (currentClipIndex < static_cast<int>(clips.size())) {
        AudioSource* s = source.get();
        if (!s) return false;
        s->clip = clips[currentClipIndex];
        s->play();
        ++currentClipIndex;
    } else {
        currentClipIndex = 0;
    }
    return true;
}

bool nextTrigger(const Ref<Animator>& animator, const std::vector<std::string>& names,
                 int& currentAnimationIndex) {
    if (names.empty()) {
        logWarning("No animation names provided.");
        return true;
    }
    Animator* a = animator.get();
    if (!a) return false;
    a->setTrigger(names[currentAnimationIndex]);
    ++currentAnimationIndex;
    if (currentAnimationIndex >= static_cast<int>(names.size())) currentAnimationIndex = 0;
    return true;
}

} // namespace wf::dialogue
