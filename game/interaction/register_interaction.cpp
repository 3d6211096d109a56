#include "engine/core/reflect.h"
#include "game/register_game.h"

namespace wf {
void registerInteraction(Registry& /*reg*/) {}
} // namespace wf
