// The spinning collectibles coinpickup3, coinpickup5 and coinpickup7. Every
// frame they turn about their own up axis by SpeedForChange degrees per second.
// When a collider tagged "Player" enters one, it logs "entered" and raises a
// class counter: coinpickup3 stays and adds 30 to HealthSystemLW's counter on
// every entry; coinpickup5 and coinpickup7 request their own removal and then
// add 50 or 70 to drag's.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"

namespace wf {

/// The spin and the player test that the three collectibles share.
class SpinningCollectible : public Component {
  public:
    /// Spin rate in degrees per second about the own up axis; 0 means no spin.
    int SpeedForChange = 0;

    void update() override;
    void onTriggerEnter(Collider& other) override;

  protected:
    /// What this collectible does once "entered" is written.
    virtual void collect() = 0;
};

class coinpickup3 : public SpinningCollectible {
    WF_COMPONENT(coinpickup3)
  protected:
    void collect() override;
};

class coinpickup5 : public SpinningCollectible {
    WF_COMPONENT(coinpickup5)
  protected:
    void collect() override;
};

class coinpickup7 : public SpinningCollectible {
    WF_COMPONENT(coinpickup7)
  protected:
    void collect() override;
};

} // namespace wf
