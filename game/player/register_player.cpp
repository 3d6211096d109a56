#include "engine/core/reflect.h"
#include "game/register_game.h"

namespace wf {
void registerPlayer(Registry& /*reg*/) {}
} // namespace wf
