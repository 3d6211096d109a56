// drag: a score keeper that the pointer can drag about. Its class counter (raised by the
// coinpickup, coinpickup5 and coinpickup7 collectibles through drag::points) adds up over
// every scene of a run; above 1000 it shows the win panel, and leaving the scene saves it
// as the best score when it beats the saved one.
//
// The object follows the pointer at the offset at which it was grabbed and at the depth
// it had when pressed, as seen by the main camera.
#pragma once

#include "engine/core/component.h"
#include "engine/core/context.h"
#include "engine/core/reflect.h"
#include "game/combat/score_keeper.h"

namespace wf {

class drag : public ScoreLabels<Component> {
    WF_COMPONENT(drag)
  public:
    /// The class counter, shared by every drag for the whole run.
    static int& points() { return classCounter<drag>(); }

    Vec3 dist{0};   // the object's screen position at the press; z its depth
    float posX = 0; // pointer position at the press minus dist
    float posY = 0;
    Ref<GameObject> Win;
    Ref<GameObject> playerControllUI;

    void start() override;
    void update() override;
    void onDisable() override;
    void onPointerDown() override;
    void onPointerDrag() override;

  protected:
    int& counter() override { return points(); }
};

} // namespace wf
