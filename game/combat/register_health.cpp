#include "engine/core/reflect.h"

namespace wf {
void registerCombatHealth(Registry& /*reg*/) {}
} // namespace wf
