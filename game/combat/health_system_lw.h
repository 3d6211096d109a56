// HealthSystemLW: the player's health bar in the levels with enemies. Its bullet game over
// also switches the listed enemies' shooters and fires "anim2" on the enemy character; its
// class counter (raised by the coinpickup3 collectibles) starts at 0 in every scene that
// holds one, and above 1000 shows the win panel.
//
// At start it hides the game-over panel and shows the controls, whatever the scene gave.
#pragma once

#include "engine/core/context.h"
#include "game/combat/player_health.h"

#include <vector>

namespace wf {

class HealthSystemLW : public PlayerHealth {
    WF_COMPONENT(HealthSystemLW)
  public:
    /// The class counter, shared by every HealthSystemLW for the whole run.
    static int& points() { return classCounter<HealthSystemLW>(); }

    std::vector<Ref<GameObject>> enemyObjects; // whose EnemyAI the bullet game over switches
    bool enableComponents = false;             // the enabled flag given to them
    Ref<GameObject> enemyCharacter;            // gets "anim2" at the bullet game over
    Ref<Text> score;
    Ref<GameObject> Win;

    void start() override;
    /// Win threshold: above 1000 points, shows `Win` and hides the controls.
    void update() override;
    void onGUI() override;

    /// Sets the enabled flag of the EnemyAI of every listed object that has one.
    void disableenemyComponent();
    void Reset();

  protected:
    /// The finish and dead zones end the game; the level change zone is ignored.
    void zoneContact(Contact c) override;
    /// Switches the listed shooters and fires "anim2" on the enemy character first.
    void bulletGameOver() override;

  private:
    bool switchEnemies();
};

} // namespace wf
