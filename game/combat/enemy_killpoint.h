// enemyKillpoint: a score keeper with the score labels and the best score. Nothing in the
// game raises its class counter, so its threshold reactions (win panel above 1000 every
// frame, and above 100 when leaving the scene) are kept for scenes that wire them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/context.h"
#include "engine/core/reflect.h"
#include "game/combat/score_keeper.h"

namespace wf {

class enemyKillpoint : public ScoreLabels<Component> {
    WF_COMPONENT(enemyKillpoint)
  public:
    static int& points() { return classCounter<enemyKillpoint>(); }

    Ref<GameObject> Win;

    void start() override;
    void update() override;
    void onDisable() override;

  protected:
    int& counter() override { return points(); }
};

} // namespace wf
