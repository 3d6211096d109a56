#include "engine/core/reflect.h"
#include "game/register_game.h"

namespace wf {
void registerCombat(Registry& /*reg*/) {}
} // namespace wf
