#include "game/flow/collider_manager.h"

#include "engine/anim/animator.h"
#include "engine/scene/scenes.h"
#include "game/common/names.h"
#include "game/flow/teleport.h"

#include <string>

namespace wf {

namespace {

// The routing rows after the talk, highlight and death rows, in the order they are
// tested: a stay in the volume either loads a scene or teleports the player to a start
// position.
struct StayRoute {
    const char* tag;
    const char* scene; // or null: a teleport
    int slot;          // index into the start positions, for teleports
};
constexpr StayRoute kStayRoutes[] = {
    {names::kTagLevelChangeZone1, names::kLevel1, 0},
    {names::kTagLevelChangeZone2, names::kLevel2, 0},
    {names::kTagLevelChangeZone3, names::kLevel3, 0},
    {names::kTagLevelChangeZone4, names::kLevel4, 0},
    {names::kTagLevelChangeZone5, names::kLevel5, 0},
    {names::kTagLevelChangeZone6, names::kPhysicsLab, 0},
    {names::kTagGotolabL2, names::kLabLevel2, 0},
    {names::kTagGotolabL3, names::kLabLevel3, 0},
    {names::kTagGotolabL4, names::kLabLevel4, 0},
    {names::kTagGotolabL5, names::kLabLevel5, 0},
    {names::kTagGotoPH1, nullptr, 0},
    {names::kTagGotoPH2, nullptr, 1},
    {names::kTagGotoPH3, nullptr, 2},
    {names::kTagGotoPH4, nullptr, 3},
    {names::kTagGotoPH5, nullptr, 4},
    {names::kTagFinishZone, names::kGameOver, 0},
    {names::kTagTimeMachine, nullptr, 0},
};

void fire(GameObject* target, const char* trigger) {
    if (!target) return;
    Animator* animator = target->getComponent<Animator>();
    if (!animator) return;
    animator->setTrigger(trigger);
}

} // namespace

void ColliderManager::reflect(TypeBuilder<ColliderManager>& t) {
    t.module("flow")
        .summary("the player's zone router: loads, teleports, talk colliders")
        .setting("PlayerCollider", &ColliderManager::PlayerCollider)
        .setting("CharcterCollider", &ColliderManager::CharcterCollider)
        .setting("playerInfo", &ColliderManager::playerInfo)
        .setting("CharacterInfo", &ColliderManager::CharacterInfo)
        .setting("PickObject", &ColliderManager::PickObject)
        .setting("TalkingZone", &ColliderManager::TalkingZone);
    for (std::size_t i = 0; i < 5; ++i)
        t.setting("L" + std::to_string(i + 1) + "StartPosition", &ColliderManager::startPositions, i);
    t.setting("Player", &ColliderManager::Player);
}

void ColliderManager::start() {
    // Idle: nobody is tappable and no talk panel shows until the player reaches a talk.
    closeTalk();
}

bool ColliderManager::setTappable(bool player, bool character) {
    if (!PlayerCollider) return false;
    PlayerCollider->setEnabled(player);
    if (!CharcterCollider) return false;
    CharcterCollider->setEnabled(character);
    return true;
}

bool ColliderManager::closeTalk() {
    if (!setTappable(false, false)) return false;
    if (!playerInfo) return false;
    playerInfo->setActive(false);
    if (!CharacterInfo) return false;
    CharacterInfo->setActive(false);
    return true;
}

void ColliderManager::onTriggerStay(Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == names::kTagTalkingZone) {
        // Only the character can be tapped to open the talk.
        if (!setTappable(false, true)) return;
    }
    if (tag == names::kTagHighLightObjZone) fire(PickObject.get(), names::kAnim1);
    if (tag == names::kTagDeadZone) fire(Player.get(), names::kDeath);
    for (const StayRoute& r : kStayRoutes) {
        if (tag != r.tag) continue;
        if (r.scene)
            scenes::load(r.scene);
        else
            flow::teleport(Player.get(), startPositions[r.slot].get());
    }
}

void ColliderManager::onTriggerExit(Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == names::kTagTalkingZone2) {
        // The talk ends; showing the talking zone again lets the next visit start afresh.
        if (!closeTalk()) return;
        if (!TalkingZone) return;
        TalkingZone->setActive(true);
    }
    if (tag == names::kTagHighLightObjZone) fire(PickObject.get(), names::kAnim2);
}

} // namespace wf
