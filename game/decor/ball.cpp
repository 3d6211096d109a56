#include "game/decor/ball.h"

namespace wf {

void Ball::reflect(TypeBuilder<Ball>&) {}

} // namespace wf
