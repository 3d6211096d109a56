// Registers the characters subsystem's component types.
#pragma once

namespace wf {
class Registry;
void registerCharacters(Registry& reg);
} // namespace wf
