// Erases the whole preferences store when M goes down, which locks every level again and
// clears the best score.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class DeletePreferences : public Component {
    WF_COMPONENT(DeletePreferences)
  public:
    void update() override;
};

} // namespace wf
