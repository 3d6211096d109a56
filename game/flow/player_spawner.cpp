#include "game/flow/player_spawner.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/common/names.h"
#include "game/flow/teleport.h"

#include <string>

namespace wf {

void PlayerSpawner::reflect(TypeBuilder<PlayerSpawner>& t) {
    t.setting("StartPosition", &PlayerSpawner::StartPosition);
    for (std::size_t i = 0; i < 5; ++i)
        t.setting("StartPositionL" + std::to_string(i + 1), &PlayerSpawner::levelStarts, i);
    t.setting("Player", &PlayerSpawner::Player);
    for (int n = 1; n <= 5; ++n)
        t.call("GotoL" + std::to_string(n), [n](PlayerSpawner& s) { s.gotoLevel(n); });
}

void PlayerSpawner::start() {
    flow::teleport(Player.get(), StartPosition.get());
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

void PlayerSpawner::gotoLevel(int n) {
    flow::teleport(Player.get(), levelStarts[n - 1].get());
}

} // namespace wf
