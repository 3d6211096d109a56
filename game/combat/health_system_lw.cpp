/*
 * Enemy handling and a class counter are added to the shared player health. After start() has
 * prepared counter, bar and panels, update() tests the counter and onGUI() writes it to the label.
 * The bullet game over is a chain of shooters, animation and final controls, where each step must
 * succeed before the next runs.
 */
#include "game/combat/health_system_lw.h"

#include "engine/core/values.h"
#include "game/combat/hud.h"
#include "game/combat/score_keeper.h"
#include "game/common/names.h"

namespace wf {

namespace {
// The shooter component is another part of the game: reached by its registered name only.
constexpr const char* kEnemyShooterType = "EnemyAI";
} // namespace

void HealthSystemLW::start() {
    // Cleared ahead of the bar, so the counter is 0 even when startBar() fails and the rest is
    // skipped.
    points() = 0;
    if (!startBar()) return;
    if (!hud::hide(GameOver)) return;
    hud::show(playerControllUI);
}

void HealthSystemLW::zoneContact(Contact c) {
    endAtZone(c, Win);
}

void HealthSystemLW::bulletGameOver() {
    // An unset list entry ends the game over here, before the animation and showOverControls().
    if (!switchEnemies()) return;
    if (!hud::fireTrigger(enemyCharacter, names::kAnim2)) return;
    showOverControls(GameOver);
}

void HealthSystemLW::update() {
    if (points() > 1000) showOverControls(Win);
}

void HealthSystemLW::onGUI() {
    score::showCounter(score, points());
}

bool HealthSystemLW::switchEnemies() {
    for (const Ref<GameObject>& enemy : enemyObjects) {
        if (!enemy) return false; // an unset entry is a scene fault: the rest is abandoned
        // An object without the component is passed over and the loop goes on. With
        // enableComponents at its default of false, the shooters found are switched off.
        if (Component* shooter = findComponentByType(enemy.get(), kEnemyShooterType))
            shooter->setEnabled(enableComponents);
    }
    return true;
}

void HealthSystemLW::disableenemyComponent() {
    // The result is dropped because no later step depends on it; entries ahead of an unset one
    // stay switched.
    switchEnemies();
}

void HealthSystemLW::Reset() {
    score::deleteSaved();
}

void HealthSystemLW::reflect(TypeBuilder<HealthSystemLW>& t) {
    t.module("combat")
        .summary("player health bar whose bullet game over stops the enemies; win above 1000 points")
        .counter()
        .setting("enemyObjects", &HealthSystemLW::enemyObjects)
        .setting("enableComponents", &HealthSystemLW::enableComponents)
        .setting("enemyCharacter", &HealthSystemLW::enemyCharacter);
    reflectBar(t);
    t.setting("GameOver", &HealthSystemLW::GameOver)
        .setting("playerControllUI", &HealthSystemLW::playerControllUI)
        .setting("score", &HealthSystemLW::score)
        .setting("Win", &HealthSystemLW::Win)
        .op("disableenemyComponent", &HealthSystemLW::disableenemyComponent)
        .op("Reset", &HealthSystemLW::Reset);
}

} // namespace wf
