// A standalone line cycle for a UI button: each press hides the line on show and shows
// the next, back to the first after the last.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"

#include <vector>

namespace wf {

class TextChange : public Component {
    WF_COMPONENT(TextChange)
  public:
    /// The lines, one label each, in order; the first is the opening line.
    std::vector<Ref<Text>> texts;

    /// At start every line but the first is hidden.
    void start() override;
    /// Shows the next line.
    void NextText();

  private:
    int currentIndex = 0; // the line on show
};

} // namespace wf
