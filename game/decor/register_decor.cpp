#include "engine/core/reflect.h"
#include "game/register_game.h"

namespace wf {
void registerDecor(Registry& /*reg*/) {}
} // namespace wf
