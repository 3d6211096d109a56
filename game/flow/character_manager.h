// Travels with the player: shows one environment set at a time as the player enters
// level-change zones, and switches the virtual camera's follow target between the
// player-follow view and two close-ups (the character's face, the player's face).
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/rig/virtual_camera.h"

#include <array>

namespace wf {

class CharacterManager : public Component {
    WF_COMPONENT(CharacterManager)
  public:
    Ref<VirtualCamera> virtualCamera;
    Ref<GameObject> CharacterFaceTarget;
    Ref<GameObject> PlayerFollowCameraTarget;
    Ref<GameObject> playerfaceTarget;
    /// Shown only during a close-up.
    Ref<GameObject> TPSBtn;
    /// Shown only in the player-follow view.
    Ref<GameObject> MCB;
    /// `Env1` ... `Env5`, `EnvGameOver`: the environment sets, in that order.
    std::array<Ref<GameObject>, 6> envs;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    void switchCameraTarget(Gesture gesture);
    void switchPlayerCameraTarget(Gesture gesture);
    void switchTPSCamera();

  private:
    void closeUp(GameObject* target);
};

} // namespace wf
