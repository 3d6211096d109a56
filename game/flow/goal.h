// A level's goal as data: one condition with a count and a number required, shown on a
// label ("3 / 7") and read by the level's exit (LevelExit). The count comes from exactly
// one source, chosen by the field the scene sets:
//
// - `counter`: a class counter (by class name), counted from its value when the goal starts;
// - `touchTag`: the distinct objects of that tag that this object's colliders touch (with
//   `hideTouched`, each one is hidden once touched, as a thing collected);
// - `zoneTags`: the active objects of these tags whose position lies inside this object's
//   BoxCollider and that nobody carries (no ancestor tagged "Player");
// - `countTaps`: the taps this object receives (the tap message), such as the answers of
//   the player in a talk.
//
// A goal is met while its count is at least `required`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"

#include <string>
#include <vector>

namespace wf {

class Goal : public Component {
    WF_COMPONENT(Goal)
  public:
    /// What the goal asks for, as the closed exit names it ("Talk with Captain Ada").
    std::string caption;
    int required = 1;
    /// Shows the progress: `format` with {n} and {required} replaced.
    Ref<Text> label;
    std::string format = "{n} / {required}";
    /// Shows the bare count, "{n} / {required}" (a badge beside the level's buttons).
    Ref<Text> countLabel;

    std::string counter;
    std::string touchTag;
    bool hideTouched = false;
    std::vector<std::string> zoneTags;
    bool countTaps = false;

    /// The count so far.
    int count = 0;

    bool met() const { return count >= required; }
    /// The label's text for the current count.
    std::string progressText() const;
    /// The bare count: "5 / 8".
    std::string countText() const;
    /// The caption and the bare count ("Collect the crystals (5 / 8)"), as a closed exit
    /// names what is missing.
    std::string missing() const;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    /// The tap message.
    void OnTap();

  private:
    int counterBase_ = 0;
    int taps_ = 0;
    std::vector<Ref<GameObject>> touched_;
    int touchedCount_ = 0;
    std::vector<Ref<GameObject>> toHide_;

    int zoneCount() const;
};

} // namespace wf
