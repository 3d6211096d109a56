// Registers the engine's own component types (colliders, cameras, UI, audio ...).
#pragma once

namespace wf {
class Registry;
void registerEngineTypes(Registry& reg);
} // namespace wf
