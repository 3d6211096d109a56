// Registers the player subsystem's component types.
#pragma once

namespace wf {
class Registry;
void registerPlayer(Registry& reg);
} // namespace wf
