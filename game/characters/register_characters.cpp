#include "engine/core/reflect.h"
#include "game/register_game.h"

namespace wf {
void registerCharacters(Registry& /*reg*/) {}
} // namespace wf
