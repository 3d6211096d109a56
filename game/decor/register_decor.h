// Registers the decor subsystem's component types.
#pragma once

namespace wf {
class Registry;
void registerDecor(Registry& reg);
} // namespace wf
