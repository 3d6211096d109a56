/*
 * Adds a per-frame check for spent health to the contact rules inherited from PlayerHealth.
 */
#include "game/combat/player_life.h"

#include "game/combat/score_keeper.h"

namespace wf {

void PlayerLife::start() {
    startBar();
}

void PlayerLife::update() {
    // Health 2 leaves the panel alone and 1 shows it; unlike damageContact(), this path sends no
    // "anim2".
    if (!onCD && currentHealth <= 1) showOverControls(GameOver);
}

void PlayerLife::Reset() {
    score::deleteSaved();
}

void PlayerLife::reflect(TypeBuilder<PlayerLife>& t) {
    t.module("combat").summary("player health bar that ends the game once health is spent");
    reflectBar(t);
    t.setting("GameOver", &PlayerLife::GameOver)
        .setting("playerControllUI", &PlayerLife::playerControllUI)
        .op("Reset", &PlayerLife::Reset);
}

} // namespace wf
