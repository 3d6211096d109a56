// The exhibits' video panels: five panel objects, each opened (shown) by its own operation;
// opening one leaves the others as they are, and closeVideo hides all five. What a panel
// plays is scene content; its visibility is the only state, kept by the panel objects.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <array>

namespace wf {

class VideoManager : public Component {
    WF_COMPONENT(VideoManager)
  public:
    enum class Panel { Anaconda, Boat, Dinosaur, Elephant, Temple };

    // Settings, in declared order: one panel object each.
    Ref<GameObject> Video;  ///< opened by Anacunda
    Ref<GameObject> Video2; ///< opened by Boat
    Ref<GameObject> Video3; ///< opened by Dynosoure
    Ref<GameObject> Video4; ///< opened by Elephant
    Ref<GameObject> Video5; ///< opened by Temple

    /// Shows one panel; false when its reference is missing.
    bool open(Panel p);

    void Anacunda() { open(Panel::Anaconda); }
    void Boat() { open(Panel::Boat); }
    void Dynosoure() { open(Panel::Dinosaur); }
    void Elephant() { open(Panel::Elephant); }
    void Temple() { open(Panel::Temple); }
    /// Hides Video, Video2, ... Video5, in that order.
    void closeVideo();

  private:
    std::array<Ref<GameObject>*, 5> panels();
};

} // namespace wf
