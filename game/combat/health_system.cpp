/*
 * LevelHealthScore carries what both health components share: start, zone contacts, saving on
 * disable and field registration. Each subclass supplies its own class counter through counter()
 * and adds only the threshold test that runs every frame.
 */
#include "game/combat/health_system.h"

#include "engine/scene/scenes.h"
#include "game/combat/hud.h"
#include "game/combat/score_keeper.h"
#include "game/common/names.h"

namespace wf {

void LevelHealthScore::start() {
    // An unset healthTransform makes startBar() fail, and the best score is then not shown.
    if (!startBar()) return;
    score::showBest(highScore);
}

void LevelHealthScore::zoneContact(Contact c) {
    if (c == Contact::LevelChangeZone)
        scenes::load(names::kLabLevel2);
    else
        endAtZone(c, Win);
}

void LevelHealthScore::onDisable() {
    score::storeIfBetter(counter());
    // The score was handed to storeIfBetter() before this test, so a failed show() above 100 skips
    // only saveStore().
    if (counter() > 100 && !hud::show(Win)) return;
    score::saveStore();
}

// The template's body is visible only in this source file, so a subclass registered from another
// file would need an instantiation here to link.
template <class T> void LevelHealthScore::reflectScore(TypeBuilder<T>& t) {
    reflectBar(t);
    t.setting("GameOver", &T::GameOver)
        .setting("playerControllUI", &T::playerControllUI)
        .setting("score", &T::score)
        .setting("highScore", &T::highScore)
        .setting("Win", &T::Win)
        .setting("changelevelzone1", &T::changelevelzone1)
        .op("RollDisc", &T::RollDisc)
        .op("Reset", &T::Reset);
}

void HealthSystem::update() {
    if (points() >= 500) hud::show(changelevelzone1);
}

void HealthSystem::reflect(TypeBuilder<HealthSystem>& t) {
    t.module("combat").summary("player health bar with damage cooldown, score and best score").counter();
    reflectScore(t);
}

void HealthSystemme::update() {
    // From 200 points on, an unset changelevelzone1 ends the call, so PonditPoint is not reached
    // even at 400. With both set, 450 points shows both.
    if (points() >= 200 && !hud::show(changelevelzone1)) return;
    if (points() >= 400) hud::show(PonditPoint);
}

void HealthSystemme::reflect(TypeBuilder<HealthSystemme>& t) {
    t.module("combat").summary("player health bar with score, best score and two point zones").counter();
    reflectScore(t);
    t.setting("PonditPoint", &HealthSystemme::PonditPoint);
}

} // namespace wf
