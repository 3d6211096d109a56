// The tap receivers of the 35 carry slots: TapObjectN hands the tap message to
// PickUpObjectN of its `objectPick` and then, for N from 2 on, logs "Tapped: " and its own
// object's name (also after a refusal). TapObject1 logs nothing.
//
// An addition of the bundled game: with a `reach` above 0, a tap from farther than `reach`
// (from the carrier's object to this one) does nothing but show `farHint` for two seconds.
// The default, 0, keeps the unlimited tap.
//
// One class template makes all 35: each instance is its own registered type, named
// "TapObject" + N, and differs from the others only in its slot number.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/interaction/pick_item.h"

#include <string>

namespace wf {

class TapObjectBase : public Component {
  public:
    Ref<PickItem> objectPick; ///< the carry component whose slot this receiver drives
    float reach = 0;          ///< 0: any distance
    Ref<GameObject> farHint;  ///< shown for a while after a tap from too far

    int slot() const { return slot_; }
    /// The tap message.
    void OnTap();
    /// Hides `farHint` again.
    void hideFarHint();

  protected:
    explicit TapObjectBase(int slot) : slot_(slot) {}
    template <class T> static void reflectInto(TypeBuilder<T>& t, int slot) {
        std::string n = std::to_string(slot);
        t.module("interaction")
            .summary("tap receiver of carry slot " + n + ": calls PickUpObject" + n + " of its PickItem")
            .setting("objectPick", &TapObjectBase::objectPick)
            .setting("reach", &TapObjectBase::reach)
            .nonNegative()
            .setting("farHint", &TapObjectBase::farHint)
            .op("OnTap", &TapObjectBase::OnTap)
            .op("hideFarHint", &TapObjectBase::hideFarHint)
            .hidden();
    }

  private:
    int slot_;
};

template <int N> class TapObjectN final : public TapObjectBase {
    static_assert(N >= 1 && N <= PickItem::kSlots);

  public:
    static inline const std::string kTypeName = "TapObject" + std::to_string(N);
    TapObjectN() : TapObjectBase(N) {}
    static void reflect(TypeBuilder<TapObjectN>& t) { reflectInto(t, N); }
};

/// Registers TapObject1 ... TapObject35.
void registerTapObjects(Registry& reg);

} // namespace wf
