// A pressable start-menu button: clicks and shrinks while pressed, and half a second
// after each release restores its size and runs the actions its flags select (open an
// outside link, go to the level-select screen). Links open only through world::openUrl.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>

namespace wf {

class btnScale : public Component {
    WF_COMPONENT(btnScale)
  public:
    float InitialScale = 1;
    float ActiveScale = 0.8f;
    AudioClip btnClick;
    bool Facebook = false;
    bool PlayGame = false;
    bool MoreGames = false;
    bool TryGame = false;
    bool RateButton = false;

    // The maker's outside pages. The first of each pair is opened by the delayed action,
    // the second by the direct operations.
    std::string socialPageLink1 = "https://social.example.com/wayfinder-studio";
    std::string socialPageLink2 = "https://www.example.com/wayfinder-studio/social";
    std::string developerPageLink1 = "https://apps.example.com/developer/wayfinder-studio";
    std::string developerPageLink2 = "https://www.example.com/store/developer?id=wayfinder-studio";
    std::string appPageLink1 = "https://apps.example.com/app/wayfinder";
    std::string appPageLink2 = "https://www.example.com/store/apps/details?id=com.example.wayfinder";

    void onPointerDown() override;
    void onPointerUp() override;

    void play();
    void MoreGame();
    void FB();
    void Rate();
    /// Flips the active flag of `Off`.
    void SoundOff(GameObject* Off);
    void ChangeToScene(std::string sceneToChangeTo);
    void Exit();

  private:
    /// Runs only as this button's own delayed call, 0.5 s after a release.
    void ButtonAction();
};

} // namespace wf
