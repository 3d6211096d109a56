/*
 * Runs the score of a drop level: the counter is zeroed at start, drawn every frame and offered as
 * the best score when the component is disabled. Once it passes the threshold, update() works
 * through the level-exit steps in a fixed order, and a step that returns false ends that frame's
 * pass. The two concrete keepers share this logic and supply their own counter and their own step
 * after the engine animation.
 */
#include "game/combat/pick_item_score.h"

#include "game/combat/hud.h"
#include "game/combat/score_keeper.h"
#include "game/common/names.h"

#include <string>

namespace wf {

namespace {
bool isPlayer(const Collider& other) {
    return other.gameObject().tag == names::kTagPlayer;
}
} // namespace

void PickItemScoreBase::start() {
    if (!score::showBest(highScore)) return;
    counter() = 0;
}

void PickItemScoreBase::update() {
    if (!hud::setText(score, "Score: " + std::to_string(counter()))) return;
    // A count of 14 stops here; 15 goes on to the exit steps.
    if (counter() <= 14) return;
    if (!hud::show(win) || !hud::hide(DropArrowhead) || !hud::hide(missininfo)) return;
    if (!hud::fireTrigger(Engine, names::kAnim1) || !afterEngineAnimation()) return;
    if (!hud::show(LevelExitZone)) return;
    hud::show(portal);
}

void PickItemScoreBase::onDisable() {
    // Saved here because the next start() zeroes the counter.
    score::saveBest(counter());
}

void PickItemScoreBase::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) hud::show(DropArrowhead);
}

void PickItemScoreBase::onTriggerExit(Collider& other) {
    if (isPlayer(other)) hud::hide(DropArrowhead);
}

void PickItemScoreBase::Reset() {
    // The qualifier is needed: a plain Reset() would call this method again without end.
    ScoreLabels::Reset();
    counter() = 0;
}

// Registration is split in two so that PickItemScoreL5 can place Engine2 between Engine and
// portal.
template <class T> void PickItemScoreBase::reflectFirst(TypeBuilder<T>& t) {
    t.setting("score", &T::score)
        .setting("highScore", &T::highScore)
        .setting("win", &T::win)
        .setting("missininfo", &T::missininfo)
        .setting("DropArrowhead", &T::DropArrowhead)
        .setting("Engine", &T::Engine);
}

template <class T> void PickItemScoreBase::reflectLast(TypeBuilder<T>& t) {
    t.setting("portal", &T::portal)
        .setting("LevelExitZone", &T::LevelExitZone)
        .op("RollDisc", &T::RollDisc)
        .op("Reset", &T::Reset);
}

void PickItemScore::reflect(TypeBuilder<PickItemScore>& t) {
    t.module("combat").summary("score keeper of a drop level with a drop arrow").counter();
    reflectFirst(t);
    reflectLast(t);
}

bool PickItemScoreL5::afterEngineAnimation() {
    return hud::hide(Engine2);
}

void PickItemScoreL5::reflect(TypeBuilder<PickItemScoreL5>& t) {
    t.module("combat").summary("score keeper of the fifth drop level with a drop arrow").counter();
    reflectFirst(t);
    t.setting("Engine2", &PickItemScoreL5::Engine2);
    reflectLast(t);
}

} // namespace wf
