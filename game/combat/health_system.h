// HealthSystem and HealthSystemme: the player's health bar with every contact rule, the
// class counter, the score labels and the best score. They differ only in what their
// counter tests every frame (and HealthSystemme's extra `PonditPoint`).
//
// Nothing in the game raises these two counters, so their labels show 0 and their
// threshold reactions never run; they are kept for scenes that wire them.
#pragma once

#include "engine/core/context.h"
#include "game/combat/player_health.h"
#include "game/combat/score_keeper.h"

namespace wf {

class LevelHealthScore : public ScoreLabels<PlayerHealth> {
  public:
    Ref<GameObject> Win; // the win panel
    Ref<GameObject> changelevelzone1;

    void start() override;
    /// Saves the best score (and shows `Win` above 100 points).
    void onDisable() override;

  protected:
    /// The finish and dead zones end the game; the level change zone loads the second lab level.
    void zoneContact(Contact c) override;
    template <class T> static void reflectScore(TypeBuilder<T>& t);
};

class HealthSystem : public LevelHealthScore {
    WF_COMPONENT(HealthSystem)
  public:
    static int& points() { return classCounter<HealthSystem>(); }
    /// At 500 points shows `changelevelzone1`.
    void update() override;

  protected:
    int& counter() override { return points(); }
};

class HealthSystemme : public LevelHealthScore {
    WF_COMPONENT(HealthSystemme)
  public:
    static int& points() { return classCounter<HealthSystemme>(); }
    Ref<GameObject> PonditPoint;
    /// At 200 points shows `changelevelzone1`, at 400 also `PonditPoint`.
    void update() override;

  protected:
    int& counter() override { return points(); }
};

} // namespace wf
