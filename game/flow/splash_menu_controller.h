// The start menu's chain of screens: intro video, start screen, quick-play screen, game
// screen. Each operation steps one screen forward without checking which one shows.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>

namespace wf {

class SplashMenuController : public Component {
    WF_COMPONENT(SplashMenuController)
  public:
    Ref<GameObject> introvideo;
    Ref<GameObject> StartScreen;
    Ref<GameObject> QuickPlayScreen;
    Ref<GameObject> GameScreen;

    void start() override;
    /// Escape quits the game.
    void update() override;

    void Skipintrovideo();
    void StartGame();
    void SinglePlayer();
    void ChangeToScene(std::string sceneToChangeTo);
    void Exit();
};

} // namespace wf
