/*
 * Runs the numbered carry slots from a rule table, so slots share one code path and differ only in
 * their row. Taps reach pickUp(), drop buttons reach drop(), and both work through the shared flag
 * and the carrying steps. Trigger contacts take a separate path: the collider's tag is turned into
 * a slot number, which selects the highlight and the arrow cue.
 */
#include "game/interaction/pick_item.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/common/names.h"
#include "game/interaction/carrying.h"

namespace wf {

namespace {

using Rule = PickItem::SlotRule;

// Built at compile time. Slot n sits in row n - 1, and slots not named here keep the SlotRule
// defaults.
constexpr std::array<Rule, PickItem::kSlots> makeSlotTable() {
    std::array<Rule, PickItem::kSlots> table{};
    for (int n = 8; n <= 14; ++n)
        table[n - 1].tapToDrop = true;
    table[1 - 1].onEntry = Rule::EntryExtra::AnimateArrow;
    for (int n : {11, 13, 26, 33})
        table[n - 1].onEntry = Rule::EntryExtra::ShowArrow;
    table[17 - 1].onExit = Rule::ExitExtra::HideArrow;
    return table;
}

constexpr std::array<Rule, PickItem::kSlots> kSlotTable = makeSlotTable();

// The tag strings are built once, on the first call, so later contacts only compare them.
const std::array<std::string, PickItem::kSlots>& slotTags() {
    static const std::array<std::string, PickItem::kSlots> tags = [] {
        std::array<std::string, PickItem::kSlots> t;
        for (int n = 1; n <= PickItem::kSlots; ++n)
            t[n - 1] = names::pickableObjectTag(n);
        return t;
    }();
    return tags;
}

} // namespace

const PickItem::SlotRule& PickItem::rule(int n) {
    // at() throws for a slot outside the table. Slot 0 does too, since index -1 becomes a huge
    // unsigned value.
    return kSlotTable.at(n - 1);
}

void PickItem::reflect(TypeBuilder<PickItem>& t) {
    t.module("engine").summary("35 carry slots: taps pick up into a hand anchor, drop buttons drop");
    // Prefix "DropItem", slot 3 and suffix "_btn" give "DropItem3_btn", bound to element 2. The
    // suffix keeps the setting apart from the call "DropItem3".
    auto numbered = [&t](const std::string& prefix, SlotRefs PickItem::*arr, const std::string& suffix = "") {
        for (int n = 1; n <= kSlots; ++n)
            t.setting(prefix + std::to_string(n) + suffix, arr, n - 1);
    };
    numbered("Pickobjindicator", &PickItem::Pickobjindicator);
    numbered("PickupObj", &PickItem::PickupObj);
    t.setting("playerRightHand", &PickItem::playerRightHand)
        .setting("RightHandTerget", &PickItem::RightHandTerget)
        .setting("dropofpoint", &PickItem::dropofpoint)
        .setting("iHaveSomething", &PickItem::iHaveSomething);
    numbered("Highlightobj", &PickItem::Highlightobj);
    numbered("DropItem", &PickItem::DropItem_btn, "_btn");
    numbered("Arrow", &PickItem::Arrow);
    for (int n = 1; n <= kSlots; ++n)
        t.call("PickUpObject" + std::to_string(n), [n](PickItem& p) { p.pickUp(n); });
    for (int n = 1; n <= kSlots; ++n)
        t.call("DropItem" + std::to_string(n), [n](PickItem& p) { p.drop(n); });
}

bool PickItem::pickUp(int n) {
    // Looked up before any array is indexed, so a slot number out of range throws here.
    const Rule& r = rule(n);
    const int i = n - 1;
    if (iHaveSomething) {
        // A tap-to-drop slot drops its own object, whichever object is actually in the hand.
        if (r.tapToDrop && !carrying::dropAt(PickupObj[i].get(), dropofpoint.get())) return false;
        iHaveSomething = false;
        return true;
    }
    GameObject* object = PickupObj[i].get();
    if (!object) {
        logLine("Iconnot pick up Anything");
        return true;
    }
    GameObject* anchor = r.tapToDrop ? RightHandTerget.get() : playerRightHand.get();
    if (!carrying::placeInHand(object, anchor)) return false;
    // Raised as soon as the object is in the hand: the steps below may still return false, but the
    // object already counts as carried.
    iHaveSomething = true;
    auto* sound = object->getComponent<AudioSource>();
    if (!sound) return false;
    sound->play();
    // Tap-to-drop slots skip this step, so they need no drop button in the scene.
    if (!r.tapToDrop && !carrying::setShown(DropItem_btn[i].get(), true)) return false;
    if (!carrying::setShown(Arrow[i].get(), false)) return false;
    return carrying::setShown(Pickobjindicator[i].get(), false);
}

bool PickItem::drop(int n) {
    const int i = n - 1;
    // The flag is not consulted, and it is lowered only once the object has reached the drop
    // point.
    if (!carrying::dropAt(PickupObj[i].get(), dropofpoint.get())) return false;
    iHaveSomething = false;
    return carrying::setShown(DropItem_btn[i].get(), false);
}

int PickItem::slotOfTag(const std::string& tag) {
    const auto& tags = slotTags();
    for (int n = 1; n <= kSlots; ++n)
        if (tag == tags[n - 1]) return n;
    // Slots count from 1, so 0 is free to mean that no slot has this tag.
    return 0;
}

void PickItem::onTriggerEnter(Collider& other) {
    // Tags are distinct strings, so at most one slot matches.
    int n = slotOfTag(other.gameObject().tag);
    if (n == 0) return;
    const int i = n - 1;
    // The highlight comes first: if it or its animator is missing, the arrow cue is skipped as
    // well.
    if (!carrying::fireTrigger(Highlightobj[i].get(), names::kAnim1)) return;
    switch (rule(n).onEntry) {
    case Rule::EntryExtra::None:
        break;
    case Rule::EntryExtra::AnimateArrow:
        carrying::fireTrigger(Arrow[i].get(), names::kAnim1);
        break;
    case Rule::EntryExtra::ShowArrow:
        carrying::setShown(Arrow[i].get(), true);
        break;
    }
}

void PickItem::onTriggerExit(Collider& other) {
    int n = slotOfTag(other.gameObject().tag);
    if (n == 0) return;
    const int i = n - 1;
    if (!carrying::fireTrigger(Highlightobj[i].get(), names::kAnim2)) return;
    // Slot 17 is the one row with an exit extra; for the others the contact ends with the
    // highlight.
    if (rule(n).onExit == Rule::ExitExtra::HideArrow) carrying::setShown(Arrow[i].get(), false);
}

} // namespace wf
