// The player's side of a conversation, on the player's talk object. A tap on the player
// (through `PlayerCollider`) shows the player's next line, switches the info panels to the
// player, hands the tappable collider back to the character and plays the player's next
// clip and trigger.
#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"
#include "engine/rig/virtual_camera.h"
#include "engine/ui/ui.h"

#include <string>
#include <vector>

namespace wf {

class TapPlayer : public Component {
    WF_COMPONENT(TapPlayer)
  public:
    /// The character's info panel, hidden when the player speaks.
    Ref<GameObject> charinfo;
    /// The player's info panel, shown when the player speaks.
    Ref<GameObject> playerinfo;
    /// The player's voice clips, in order.
    std::vector<AudioClip> audioClips;
    Ref<Animator> animator;
    /// The player's animation trigger names, in order.
    std::vector<std::string> animationNames;
    /// The collider through which the player is tapped.
    Ref<BoxCollider> PlayerCollider;
    /// The collider through which the character is tapped.
    Ref<BoxCollider> CharcterCollider;
    /// The player's dialogue lines, one label each; the first is the opening line.
    std::vector<Ref<Text>> texts;
    /// The virtual camera's usual follow target, behind the player.
    Ref<GameObject> PlayerFollowCameraTarget;
    Ref<VirtualCamera> virtualCamera;
    /// Shown again when the camera returns to the player.
    Ref<GameObject> PlayerController;
    /// The follow target that faces the player.
    Ref<GameObject> newTarget;
    /// The return button, shown while the camera faces the player.
    Ref<GameObject> TPCbtn;

    /// Hides every line but the first, takes its own audio source and closes both colliders.
    void start() override;

    /// The tap message: the player's turn.
    void OnTap();
    /// Line cycle on the player's lines.
    void NextText();
    /// Switches the panels to the player, hands the turn back to the character, then the
    /// clip and trigger cycles.
    void PlayPlayerNextAudio();
    /// Points the camera at the player's face (only when a virtual camera is set).
    void PlayerFaceCam();
    /// Points the camera back at the player's usual target.
    void switchTarget();

  private:
    Ref<AudioSource> audioSource;
    int currentClipIndex = 0;
    int currentAnimationIndex = 0;
    int currentIndex = 0;

    bool playNext();
};

} // namespace wf
