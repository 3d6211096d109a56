// Camera targets: points the level's virtual camera at the player's usual follow target or
// at one of five characters, changing only the follow target (never the look-at target),
// and shows `TPCbtn` while a character is faced. UI buttons call the operations.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/rig/virtual_camera.h"

namespace wf {

class GameManager : public Component {
    WF_COMPONENT(GameManager)
  public:
    Ref<VirtualCamera> virtualCamera;
    Ref<GameObject> newTarget; ///< follow target facing character 1
    Ref<GameObject> newTarget2;
    Ref<GameObject> newTarget3;
    Ref<GameObject> newTarget4;
    Ref<GameObject> newTarget5;
    Ref<GameObject> PlayerFollowCameraTarget; ///< the usual follow target behind the player
    Ref<GameObject> TPCbtn;                   ///< shown while a character is faced

    /// Follows the player, button hidden.
    void start() override;

    /// Face character 1..5; nothing happens while `virtualCamera` is unset.
    void CharacterFaceCam();
    void CharacterFaceCam2();
    void CharacterFaceCam3();
    void CharacterFaceCam4();
    void CharacterFaceCam5();
    /// Back to the player, button hidden.
    void switchTarget();

  private:
    void faceCharacter(const Ref<GameObject>& followTarget);
};

} // namespace wf
