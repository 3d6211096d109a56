/*
 * Drives the start menu as a chain of screens, each operation hiding one and showing the next
 * through stepScreen(). No current screen is stored, so the buttons on each screen must call the
 * operation that belongs to it.
 */
#include "game/flow/splash_menu_controller.h"

namespace wf {

void SplashMenuController::reflect(TypeBuilder<SplashMenuController>& t) {
    t.module("flow")
        .summary("steps the start menu's screens forward")
        .setting("introvideo", &SplashMenuController::introvideo)
        .setting("StartScreen", &SplashMenuController::StartScreen)
        .setting("QuickPlayScreen", &SplashMenuController::QuickPlayScreen)
        .setting("GameScreen", &SplashMenuController::GameScreen)
        .op("Skipintrovideo", &SplashMenuController::Skipintrovideo)
        .op("StartGame", &SplashMenuController::StartGame)
        .op("SinglePlayer", &SplashMenuController::SinglePlayer);
    reflectCommands(t);
}

namespace {
// One step of the chain: hide `from`, show `to`. An unset screen ends the step there.
void stepScreen(GameObject* from, GameObject* to) {
    // With `from` unset, `to` is not shown either; with only `to` unset, `from` is still hidden.
    // Repeating a step sets the same states again.
    if (!from) return;
    from->setActive(false);
    if (!to) return;
    to->setActive(true);
}
} // namespace

// Shows only the intro; the other screens keep the state the scene gave them until a step reaches
// them.
void SplashMenuController::start() {
    if (GameObject* intro = introvideo.get()) intro->setActive(true);
}

void SplashMenuController::Skipintrovideo() {
    stepScreen(introvideo.get(), StartScreen.get());
}

void SplashMenuController::StartGame() {
    stepScreen(StartScreen.get(), QuickPlayScreen.get());
}

// Called while the start screen shows, this would open the game screen and leave the start screen
// active, since only QuickPlayScreen is hidden.
void SplashMenuController::SinglePlayer() {
    stepScreen(QuickPlayScreen.get(), GameScreen.get());
}

} // namespace wf
