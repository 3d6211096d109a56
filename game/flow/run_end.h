// The end of a run: when `panel` (a game-over or out-of-time panel that another component
// shows) appears, its `causeText` names what ended the run, and after `delay` seconds (the
// fall plays out) the game pauses with the panel as its menu, so play stops while its
// buttons still work (a pause menu opened over it returns to it).
//
// The cause is the last harmful contact of this object: a "DeadZone" volume (`fellText`),
// a "Bullet" (`shotText`) or a "Damage" volume (`hurtText`); `otherText` when there was
// none (a timer that ran out). An empty text leaves the label as it is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"

#include <string>

namespace wf {

class RunEnd : public Component {
    WF_COMPONENT(RunEnd)
  public:
    Ref<GameObject> panel;
    Ref<Text> causeText;
    std::string fellText;
    std::string shotText;
    std::string hurtText;
    std::string otherText;
    float delay = 0;

    /// The tag of the last harmful contact ("" while there was none).
    std::string cause;
    bool ended = false;

    void update() override;
    void onTriggerEnter(Collider& other) override;

  private:
    double shownAt_ = -1;
    std::string causeLine() const;
};

} // namespace wf
