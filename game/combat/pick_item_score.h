// PickItemScore and PickItemScoreL5: the score of a carry-and-drop level, with a drop
// arrow shown while the player stands in the component's trigger volume. The counter
// starts at 0 in every scene that holds one and is zeroed again by Reset.
//
// Nothing in the game raises these counters, so the level-exit reaction above 14 points
// (win panel, engine animation, exit zone and portal) is kept for scenes that wire it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/context.h"
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"
#include "game/combat/score_keeper.h"

namespace wf {

class PickItemScoreBase : public ScoreLabels<Component> {
  public:
    Ref<GameObject> win;
    Ref<GameObject> missininfo;
    Ref<GameObject> DropArrowhead;
    Ref<GameObject> Engine; // gets "anim1" at the level exit
    Ref<GameObject> portal;
    Ref<GameObject> LevelExitZone;

    void start() override;
    /// The "Score: " line, then the level-exit threshold.
    void update() override;
    void onDisable() override;
    /// The drop arrow follows the player's entries and exits.
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    /// Deletes every saved value and zeroes the counter.
    void Reset();

  protected:
    /// The step between the engine's animation and the exit zone; false on a scene fault.
    virtual bool afterEngineAnimation() { return true; }
    template <class T> static void reflectFirst(TypeBuilder<T>& t);
    template <class T> static void reflectLast(TypeBuilder<T>& t);
};

class PickItemScore : public PickItemScoreBase {
    WF_COMPONENT(PickItemScore)
  public:
    static int& points() { return classCounter<PickItemScore>(); }

  protected:
    int& counter() override { return points(); }
};

class PickItemScoreL5 : public PickItemScoreBase {
    WF_COMPONENT(PickItemScoreL5)
  public:
    static int& points() { return classCounter<PickItemScoreL5>(); }
    Ref<GameObject> Engine2; // hidden at the level exit

  protected:
    int& counter() override { return points(); }
    bool afterEngineAnimation() override;
};

} // namespace wf
