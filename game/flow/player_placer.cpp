/*
 * Places the player through flow::teleport, at scene start and on request.
 */
#include "game/flow/player_placer.h"

#include "game/flow/teleport.h"

namespace wf {

void PlayerPlacer::start() {
    flow::teleport(Player.get(), StartPosition.get());
}

// n indexes the array directly and must be 1 to 5, the range reflectPlaces() passes.
void PlayerPlacer::gotoLevel(int n) {
    flow::teleport(Player.get(), destinations[n - 1].get());
}

} // namespace wf
