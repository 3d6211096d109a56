#include "game/register_game.h"

namespace wf {
void registerGameTypes(Registry& reg) {
    registerFlow(reg);
    registerInteraction(reg);
    registerCombat(reg);
    registerPlayer(reg);
    registerCharacters(reg);
    registerDecor(reg);
}
} // namespace wf
