// A level's completion trigger: the player touching it loads the next scene in build
// order and raises the saved "levelAt" to that scene's build index. The last level of
// the unlock chain only reports that every level is done.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class MoveToNextLevel : public Component {
    WF_COMPONENT(MoveToNextLevel)
  public:
    /// The build index loaded on completion; derived again at start, whatever the scene set.
    int nextSceneLoad = 0;

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace wf
