// Registers every game component type, one function a subsystem.
#pragma once

namespace wf {
class Registry;
void registerGameTypes(Registry& reg);
} // namespace wf
