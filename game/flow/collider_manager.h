// The zone router that travels with the player: routes the tagged trigger volumes the
// player stays in (level loads, teleports to start positions, the talk colliders, the
// highlight and death animations, "GameOver" at the finish) and ends a talk when the
// player leaves a "TalkingZone2" volume.
//
// Stay reactions repeat on every physics step of a lasting contact: a load is asked for
// again until the scene changes, a teleport is repeated while the player is inside.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"

#include <array>

namespace wf {

class ColliderManager : public Component {
    WF_COMPONENT(ColliderManager)
  public:
    /// Makes the player tappable during a talk.
    Ref<BoxCollider> PlayerCollider;
    /// Makes the talking character tappable.
    Ref<BoxCollider> CharcterCollider;
    Ref<GameObject> playerInfo;
    Ref<GameObject> CharacterInfo;
    /// The highlight of the object to pick up (has an Animator).
    Ref<GameObject> PickObject;
    /// The object carrying the "TalkingZone" volume; shown again when a talk ends.
    Ref<GameObject> TalkingZone;
    /// `L1StartPosition` ... `L5StartPosition`: teleport destinations.
    std::array<Ref<GameObject>, 5> startPositions;
    /// The player (has an Animator).
    Ref<GameObject> Player;

    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    /// Switches the two talk colliders; false where one is missing (a scene fault that
    /// abandons the rest of the caller's step).
    bool setTappable(bool player, bool character);
    /// Nobody tappable and both talk panels hidden; false where a reference is missing.
    bool closeTalk();
};

} // namespace wf
