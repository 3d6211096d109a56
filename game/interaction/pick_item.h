// The player's carry component: 35 numbered carry slots sharing one carrying flag.
//
// A tap on slot N's object (through its TapObjectN receiver) calls PickUpObjectN; the
// slot's drop button calls DropItemN. Slots 1-7 and 15-35 are hand-and-button slots: the
// object goes to `playerRightHand` and its drop button appears; a tap while the flag is
// raised only lowers the flag. Slots 8-14 are tap-to-drop slots: the object goes to
// `RightHandTerget`, no button appears, and a tap while the flag is raised drops the slot's
// own object. The flag does not record which slot is carried, so the hand may hold several
// objects at once. Contacts with a collider tagged "PickableObjectN" animate slot N's
// highlight on ("anim1") and off ("anim2"), plus a few per-slot arrow cues.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <array>

namespace wf {

class PickItem : public Component {
    WF_COMPONENT(PickItem)
  public:
    static constexpr int kSlots = 35;
    using SlotRefs = std::array<Ref<GameObject>, kSlots>;

    /// How one slot behaves; every slot's row comes from one table.
    struct SlotRule {
        enum class EntryExtra { None, AnimateArrow, ShowArrow };
        enum class ExitExtra { None, HideArrow };
        bool tapToDrop = false; // true: second hand, no drop button, a raised-flag tap drops
        EntryExtra onEntry = EntryExtra::None;
        ExitExtra onExit = ExitExtra::None;
    };
    /// The rule of slot n (1..35).
    static const SlotRule& rule(int n);

    // Settings, in declared order; element i is slot i + 1.
    SlotRefs Pickobjindicator; ///< hidden on pick-up, never shown here
    SlotRefs PickupObj;        ///< the carriable object; its audio source plays on pick-up
    Ref<GameObject> playerRightHand;
    Ref<GameObject> RightHandTerget;
    Ref<GameObject> dropofpoint;
    bool iHaveSomething = false; ///< the carrying flag, shared by all slots
    SlotRefs Highlightobj;       ///< carries an animation controller ("anim1" on, "anim2" off)
    SlotRefs DropItem_btn;       ///< shown on pick-up of hand-and-button slots, hidden on drop
    SlotRefs Arrow;              ///< hidden on pick-up; some slots show or hide it on contact

    /// PickUpObjectN. Returns false when a missing scene reference abandoned the call
    /// part-way (a refusal because the slot is empty counts as finished).
    bool pickUp(int n);
    /// DropItemN: slot N's object to the drop point, whether or not it is in the hand.
    bool drop(int n);

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    static int slotOfTag(const std::string& tag);
};

} // namespace wf
