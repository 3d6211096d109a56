// A marker component with no fields and no behaviour; scenes use it to label ball objects.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class Ball : public Component {
    WF_COMPONENT(Ball)
};

} // namespace wf
