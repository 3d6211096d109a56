// What both sides of a conversation share: the two info panels, the two colliders through
// which the sides are tapped, the three dialogue cycles and the camera switch. TapCharacter
// and TapPlayer build on it; each registers its own exact fields and operations, the shared
// run of fields through `reflectTurn`.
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

class TalkTurn : public Component {
  public:
    /// The character's info panel.
    Ref<GameObject> charinfo;
    /// The player's info panel.
    Ref<GameObject> playerinfo;
    /// This side's voice clips, in order.
    std::vector<AudioClip> audioClips;
    Ref<Animator> animator;
    /// This side's animation trigger names, in order.
    std::vector<std::string> animationNames;
    /// The collider through which the player is tapped.
    Ref<BoxCollider> PlayerCollider;
    /// The collider through which the character is tapped.
    Ref<BoxCollider> CharcterCollider;
    /// This side's dialogue lines, one label each; the first is the opening line.
    std::vector<Ref<Text>> texts;
    /// The virtual camera's usual follow target, behind the player.
    Ref<GameObject> PlayerFollowCameraTarget;
    Ref<VirtualCamera> virtualCamera;
    /// The player's controls: hidden while the camera faces the character, shown again when
    /// it returns to the player.
    Ref<GameObject> PlayerController;
    /// The follow target that faces this side.
    Ref<GameObject> newTarget;
    /// The return button, shown while the camera faces this side.
    Ref<GameObject> TPCbtn;

    /// Hides every line but the first, takes its own audio source and closes both colliders.
    void start() override;

    /// The tap message: the next line, then this side's turn, then "Tapped: " and the name.
    void OnTap();
    /// Line cycle on this side's lines.
    void NextText();
    /// Points the camera back at the player.
    void switchTarget();

  protected:
    /// What a tap does after the line moved on. False where a missing scene reference
    /// abandoned it (the log line is then left out too).
    virtual bool tapTurn() = 0;

    /// Shows the info panel of one side and hides the other's (the player's panel first).
    bool showPanelOf(bool playerSide);
    /// Leaves exactly one side tappable: the player's collider on and the character's off,
    /// or the reverse.
    bool makeTappable(bool playerSide);
    /// The clip cycle, then the trigger cycle.
    bool playCycles();
    /// Hands the virtual camera to `target` (nothing at all without a camera). `facing`: the
    /// camera now faces a speaker, so the return button shows; with `withControls` the
    /// player's controls hide while it faces one and show again otherwise.
    void aimCamera(const Ref<GameObject>& target, bool facing, bool withControls);

    /// Registers the fields from `audioClips` to `TPCbtn`, in the dump's order.
    template <class T> static void reflectTurn(TypeBuilder<T>& t) {
        t.setting("audioClips", &TalkTurn::audioClips)
            .state("audioSource", &TalkTurn::audioSource)
            .state("currentClipIndex", &TalkTurn::currentClipIndex)
            .setting("animator", &TalkTurn::animator)
            .setting("animationNames", &TalkTurn::animationNames)
            .state("currentAnimationIndex", &TalkTurn::currentAnimationIndex)
            .setting("PlayerCollider", &TalkTurn::PlayerCollider)
            .setting("CharcterCollider", &TalkTurn::CharcterCollider)
            .setting("texts", &TalkTurn::texts)
            .state("currentIndex", &TalkTurn::currentIndex)
            .setting("PlayerFollowCameraTarget", &TalkTurn::PlayerFollowCameraTarget)
            .setting("virtualCamera", &TalkTurn::virtualCamera)
            .setting("PlayerController", &TalkTurn::PlayerController)
            .setting("newTarget", &TalkTurn::newTarget)
            .setting("TPCbtn", &TalkTurn::TPCbtn);
    }

  private:
    Ref<AudioSource> audioSource;
    int currentClipIndex = 0;
    int currentAnimationIndex = 0;
    int currentIndex = 0;
};

} // namespace wf
