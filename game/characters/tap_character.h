// The character's side of a conversation, on the character's object. A tap on the
// character (through `CharcterCollider`) shows its next line, switches the info panels to
// the character, hands the tappable collider to the player, hides the talking zone and
// plays the next clip and trigger. The zone router opens and closes the conversation by
// switching the same colliders and panels.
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

class TapCharacter : public Component {
    WF_COMPONENT(TapCharacter)
  public:
    /// The character's info panel, shown when the character speaks.
    Ref<GameObject> charinfo;
    /// The player's info panel, hidden when the character speaks.
    Ref<GameObject> playerinfo;
    /// The object carrying the "TalkingZone" volume; hidden once the character has spoken.
    Ref<GameObject> TalkingZone;
    /// Voice clips, in order.
    std::vector<AudioClip> audioClips;
    Ref<Animator> animator;
    /// Animation trigger names, in order.
    std::vector<std::string> animationNames;
    /// The collider through which the player is tapped.
    Ref<BoxCollider> PlayerCollider;
    /// The collider through which the character is tapped.
    Ref<BoxCollider> CharcterCollider;
    /// Dialogue lines, one label each; the first is the opening line.
    std::vector<Ref<Text>> texts;
    /// The virtual camera's usual follow target, behind the player.
    Ref<GameObject> PlayerFollowCameraTarget;
    Ref<VirtualCamera> virtualCamera;
    /// Hidden while the camera faces the character.
    Ref<GameObject> PlayerController;
    /// The follow target that faces the character.
    Ref<GameObject> newTarget;
    /// The return button, shown while the camera faces the character.
    Ref<GameObject> TPCbtn;

    /// Hides every line but the first, takes its own audio source and closes both colliders.
    void start() override;

    /// The tap message: the character's turn.
    void OnTap();
    /// Line cycle on the character's lines.
    void NextText();
    /// Hands the turn to the player, hides the talking zone, then the clip and trigger cycles.
    void PlaycharacterNextAudio();
    /// Points the camera at the character (only when a virtual camera is set).
    void CharacterFaceCam();
    /// Points the camera back at the player.
    void switchTarget();

  private:
    Ref<AudioSource> audioSource;
    int currentClipIndex = 0;
    int currentAnimationIndex = 0;
    int currentIndex = 0;

    bool playNext();
};

} // namespace wf
