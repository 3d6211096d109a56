// Camera targets: points the level's virtual camera at the player's usual follow target or
// at one of five characters, changing only the follow target (never the look-at target),
// and shows `TPCbtn` while a character is faced. UI buttons call the operations.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/rig/virtual_camera.h"

#include <array>

namespace wf {

class GameManager : public Component {
    WF_COMPONENT(GameManager)
  public:
    static constexpr int kCharacters = 5;

    Ref<VirtualCamera> virtualCamera;
    /// `newTarget`, `newTarget2` ... `newTarget5`: the follow targets facing characters 1..5.
    std::array<Ref<GameObject>, kCharacters> newTargets;
    Ref<GameObject> PlayerFollowCameraTarget; ///< the usual follow target behind the player
    Ref<GameObject> TPCbtn;                   ///< shown while a character is faced

    /// Follows the player, button hidden.
    void start() override;

    /// `CharacterFaceCam`, `CharacterFaceCam2` ... `CharacterFaceCam5`: face character n
    /// (1..5); nothing happens while `virtualCamera` is unset.
    void faceCharacter(int n);
    /// Back to the player, button hidden.
    void switchTarget();

  private:
    /// Follows `target` and shows or hides `TPCbtn`; stops first without a camera.
    void follow(GameObject* target, bool buttonShown);
};

} // namespace wf
