// The start menu's chain of screens: intro video, start screen, quick-play screen, game
// screen. Each operation steps one screen forward without checking which one shows.
// Escape quits the game.
#pragma once

#include "game/flow/menu_commands.h"

namespace wf {

class SplashMenuController : public MenuCommands {
    WF_COMPONENT(SplashMenuController)
  public:
    Ref<GameObject> introvideo;
    Ref<GameObject> StartScreen;
    Ref<GameObject> QuickPlayScreen;
    Ref<GameObject> GameScreen;

    void start() override;

    void Skipintrovideo();
    void StartGame();
    void SinglePlayer();
};

} // namespace wf
