// Registers the flow subsystem's component types.
#pragma once

namespace wf {
class Registry;
void registerFlow(Registry& reg);
} // namespace wf
