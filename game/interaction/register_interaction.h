// Registers the interaction subsystem's component types.
#pragma once

namespace wf {
class Registry;
void registerInteraction(Registry& reg);
} // namespace wf
