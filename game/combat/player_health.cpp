/*
 * Sorts each touching collider by its tag and applies the matching contact rule. onTriggerStay()
 * asks classify() and passes damage, health and bullet contacts to the methods here, while zones
 * go to the virtual zoneContact(). The cooldown flag onCD and currentHealth together decide
 * whether a contact changes health, does nothing or ends the game.
 */
#include "game/combat/player_health.h"

#include "game/combat/hud.h"
#include "game/common/names.h"

namespace wf {

PlayerHealth::Contact PlayerHealth::classify(const Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == names::kTagDamage) return Contact::Damage;
    if (tag == names::kTagHealth) return Contact::Health;
    if (tag == names::kTagFinishZone) return Contact::FinishZone;
    if (tag == names::kTagDeadZone) return Contact::DeadZone;
    if (tag == names::kTagBullet) return Contact::Bullet;
    if (tag == names::kTagLevelChangeZone) return Contact::LevelChangeZone;
    return Contact::Other;
}

void PlayerHealth::onTriggerStay(Collider& other) {
    switch (const Contact c = classify(other)) {
    case Contact::Damage:
        damageContact();
        break;
    case Contact::Health:
        healthContact();
        break;
    case Contact::Bullet:
        if (bulletEndsGame()) bulletGameOver();
        break;
    case Contact::FinishZone:
    case Contact::DeadZone:
    case Contact::LevelChangeZone:
        zoneContact(c);
        break;
    case Contact::Other:
        break;
    }
}

void PlayerHealth::endAtZone(Contact c, const Ref<GameObject>& win) {
    if (c == Contact::FinishZone)
        showOverControls(win);
    else if (c == Contact::DeadZone)
        showOverControls(GameOver);
}

bool PlayerHealth::showOverControls(const Ref<GameObject>& panel) {
    // The controls are hidden only after the panel's show call has returned true.
    return hud::show(panel) && hud::hide(playerControllUI);
}

void PlayerHealth::damageContact() {
    if (onCD) return;
    // Health 2 still takes the hit and drops to 1; the next damage step outside the cooldown takes
    // the game-over path.
    if (currentHealth >= 2) {
        changeHealth(-1);
        return;
    }
    if (!hud::fireTrigger(&gameObject(), names::kAnim2)) return;
    showOverControls(GameOver);
}

void PlayerHealth::healthContact() {
    if (onCD || currentHealth >= maxHealth) return;
    changeHealth(+1);
}

bool PlayerHealth::bulletEndsGame() {
    if (onCD) return false;
    // A bullet at 2 or more only costs health: this step returns false, so the game can end on a
    // later one at the earliest.
    if (currentHealth >= 2) {
        changeHealth(-10);
        return false;
    }
    return true;
}

} // namespace wf
