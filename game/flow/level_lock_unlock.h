// A completion trigger that moves itself by the movement axes and completes while a
// "Damage" collider stays in it: loads the next build index, raises "levelAt", then asks
// for the level-select screen (the later request wins). On the last level of the unlock
// chain it loads "GameOver" instead.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class LevelLockUnlock : public Component {
    WF_COMPONENT(LevelLockUnlock)
  public:
    /// The build index loaded on completion; derived again at start, whatever the scene set.
    int nextSceneLoad = 0;
    /// Units per second along its own axes, by the "Horizontal" and "Vertical" axes.
    float speed = 0;

    void start() override;
    void update() override;
    void onTriggerStay(Collider& other) override;
};

} // namespace wf
