#include "engine/core/reflect.h"
#include "game/register_game.h"

namespace wf {
void registerFlow(Registry& /*reg*/) {}
} // namespace wf
