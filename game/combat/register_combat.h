// Registers the combat subsystem's component types.
#pragma once

namespace wf {
class Registry;
void registerCombat(Registry& reg);
} // namespace wf
