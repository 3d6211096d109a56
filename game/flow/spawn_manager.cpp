/*
 * Adds two keyboard shortcuts to the placing and teleporting inherited from PlayerPlacer.
 */
#include "game/flow/spawn_manager.h"

#include "engine/input/input.h"
#include "game/common/names.h"
#include "game/flow/teleport.h"

namespace wf {

void SpawnManager::reflect(TypeBuilder<SpawnManager>& t) {
    t.module("flow").summary("puts the player at its start; T, M and buttons teleport it");
    reflectPlaces(t, "TargetPointL", "gotolevel");
}

void SpawnManager::update() {
    // If the T teleport reports failure, the update ends there and an M press in the same frame
    // has no effect.
    if (input::getKeyDown(names::kKeyT) && !flow::teleport(Player.get(), destinations[0].get())) return;
    if (input::getKeyDown(names::kKeyM)) flow::teleport(Player.get(), destinations[1].get());
}

} // namespace wf
