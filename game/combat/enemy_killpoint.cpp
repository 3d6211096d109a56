/*
 * The class counter drives everything here: it is watched each frame for the panel and handed to
 * the score helpers on disable.
 */
#include "game/combat/enemy_killpoint.h"

#include "game/combat/hud.h"
#include "game/combat/score_keeper.h"

namespace wf {

void enemyKillpoint::start() {
    score::showBest(highScore);
}

void enemyKillpoint::update() {
    if (points() > 1000) hud::show(Win);
}

void enemyKillpoint::onDisable() {
    score::storeIfBetter(points());
    // Above 100 the save waits on the panel: an unset Win ends the call before saveStore(). At 100
    // or below, Win is not touched.
    if (points() > 100 && !hud::show(Win)) return;
    score::saveStore();
}

void enemyKillpoint::reflect(TypeBuilder<enemyKillpoint>& t) {
    t.module("combat")
        .summary("score keeper with counter label and best score")
        .counter()
        .setting("score", &enemyKillpoint::score)
        .setting("highScore", &enemyKillpoint::highScore)
        .setting("Win", &enemyKillpoint::Win)
        .op("RollDisc", &enemyKillpoint::RollDisc)
        .op("Reset", &enemyKillpoint::Reset);
}

} // namespace wf
