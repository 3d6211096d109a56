#include "game/flow/player_spawner.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/common/names.h"
#include "game/flow/teleport.h"

namespace wf {

void PlayerSpawner::reflect(TypeBuilder<PlayerSpawner>& t) {
    t.module("flow").summary("puts the player at its start; X respawns; teleports by buttons");
    reflectPlaces(t, "StartPositionL", "GotoL");
}

void PlayerSpawner::update() {
    GameObject* player = Player.get();
    if (!player) return;
    if (!player->activeSelf()) player->setActive(true);
    if (input::getKeyDown(names::kKeyX)) {
        // The player's components see a disable now and an enable next frame, as on a
        // real respawn.
        player->setActive(false);
        if (!flow::teleport(player, StartPosition.get())) return;
        logLine("Space key was pressed.");
    }
    if (input::getKeyUp(names::kKeySpace)) logLine("Space key was released.");
}

} // namespace wf
