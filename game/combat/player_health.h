// The health bar on the player: the contact rules that HealthSystem, HealthSystemLW,
// HealthSystemme and PlayerLife share, with the game-over panel and the on-screen controls.
//
// Contacts are tested on trigger stay, so every rule repeats on each physics step while
// its contact lasts (the step in which it begins included) and its condition holds. A hit that brings health
// to 1 or below never ends the game in the same step (the cooldown is already running); the game ends on the
// first "Damage" or "Bullet" step after that cooldown while health is still 1 or below.
#pragma once

#include "engine/physics/physics.h"
#include "game/combat/health_bar.h"

namespace wf {

class PlayerHealth : public HealthBar {
  public:
    Ref<GameObject> GameOver;         // the game-over panel
    Ref<GameObject> playerControllUI; // the on-screen controls

    /// What a touching collider is, by its exact tag.
    enum class Contact { Damage, Health, FinishZone, DeadZone, Bullet, LevelChangeZone, Other };
    static Contact classify(const Collider& other);

    /// The contact rules: damage, health and bullet here, the zones through zoneContact().
    void onTriggerStay(Collider& other) override;

  protected:
    PlayerHealth() : HealthBar("Health: ") {}

    /// "FinishZone", "DeadZone" and "LevelChangeZone": ignored unless a bar reacts to them.
    virtual void zoneContact(Contact) {}
    /// The bullet game over once health is spent: the game-over panel.
    virtual void bulletGameOver() { showOverControls(GameOver); }
    /// The finish zone shows `win`, the dead zone the game-over panel; other contacts are
    /// ignored.
    void endAtZone(Contact c, const Ref<GameObject>& win);

    /// "Damage", outside the cooldown: one point off, or at 1 or less the damage game over
    /// ("anim2" on this object, then the game-over panel).
    void damageContact();
    /// "Health", outside the cooldown and below full health: one point back.
    void healthContact();
    /// "Bullet", outside the cooldown: ten points off at 2 or more. Returns true when health
    /// is already spent, so that the caller runs its own bullet game over.
    bool bulletEndsGame();
    /// Shows a panel (game over or win) and hides the on-screen controls.
    bool showOverControls(const Ref<GameObject>& panel);
};

} // namespace wf
