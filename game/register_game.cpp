/*
 * Passes one registry through the six subsystem functions in turn; a new subsystem joins the game
 * by adding its header and call here.
 */
#include "game/register_game.h"

#include "game/characters/register_characters.h"
#include "game/combat/register_combat.h"
#include "game/decor/register_decor.h"
#include "game/flow/register_flow.h"
#include "game/interaction/register_interaction.h"
#include "game/player/register_player.h"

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
