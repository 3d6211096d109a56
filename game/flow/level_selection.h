// The level-select screen: disables the buttons of levels beyond the saved "levelAt".
// Button j belongs to the level at build index j + 2; a button is never freed here, it
// keeps whatever state the scene gave it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"

#include <vector>

namespace wf {

class LevelSelection : public Component {
    WF_COMPONENT(LevelSelection)
  public:
    std::vector<Ref<Button>> lvlButtons;

    void start() override;
};

} // namespace wf
