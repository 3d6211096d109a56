// Game time: seconds since the game started, scaled by the global time scale; one value
// per frame. Inside a physics step, delta() is the fixed step.
#pragma once

namespace wf::gametime {
double now();
float delta();
float scale();
void setScale(float s);
int frame();
} // namespace wf::gametime
