// Timer and TimeControler: health bars that drain by themselves, one unit per cooldown
// period, the first unit on the first frame (the cooldown starts idle).
//
// Timer counts from `maxHealth` down to 1 and stops there. TimeControler counts down to 0,
// labels its bar "Timer: ", shows `lose` from the frame the count reaches 1 on, quits the
// game on Escape and loads a scene by name for a UI button.
#pragma once

#include "game/combat/health_bar.h"

#include <string>

namespace wf {

class Timer : public HealthBar {
    WF_COMPONENT(Timer)
  public:
    Timer() : HealthBar("Health: ") {}
    void start() override;
    void update() override;
};

class TimeControler : public HealthBar {
    WF_COMPONENT(TimeControler)
  public:
    TimeControler() : HealthBar("Timer: ") {}

    Ref<GameObject> lose; // the panel shown when time is (nearly) up

    void start() override;
    void update() override;
    /// Loads the scene of that name (an entry point for UI buttons).
    void ChangeToScene(std::string sceneName);
};

} // namespace wf
