// enemyKillpoint: a score keeper with the score labels and the best score. Nothing in the
// game raises its class counter, so its threshold reactions (win panel above 1000 every
// frame, and above 100 when leaving the scene) are kept for scenes that wire them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"

namespace wf {

class enemyKillpoint : public Component {
    WF_COMPONENT(enemyKillpoint)
  public:
    static inline int points = 0;

    Ref<Text> score;
    Ref<Text> highScore;
    Ref<GameObject> Win;

    void start() override;
    void update() override;
    void onGUI() override;
    void onDisable() override;

    void RollDisc();
    void Reset();
};

} // namespace wf
