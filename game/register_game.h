// Registers every game component type and class counter, one function a subsystem.
#pragma once

namespace wf {
class Registry;
void registerFlow(Registry& reg);        // game/flow
void registerInteraction(Registry& reg); // game/interaction
void registerCombat(Registry& reg);      // game/combat
void registerPlayer(Registry& reg);      // game/player
void registerCharacters(Registry& reg);  // game/characters
void registerDecor(Registry& reg);       // game/decor
void registerGameTypes(Registry& reg);
} // namespace wf
