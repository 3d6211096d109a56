/*
 * Describes a component that has no settings, state or operations.
 */
#include "game/decor/ball.h"

namespace wf {

void Ball::reflect(TypeBuilder<Ball>& t) {
    t.module("decor").summary("marker with no behaviour");
}

} // namespace wf
