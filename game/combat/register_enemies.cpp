#include "engine/core/reflect.h"

namespace wf {
void registerCombatEnemies(Registry& /*reg*/) {}
} // namespace wf
