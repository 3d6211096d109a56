#include "game/flow/spawn_manager.h"

#include "engine/input/input.h"
#include "game/common/names.h"
#include "game/flow/teleport.h"

#include <string>

namespace wf {

void SpawnManager::reflect(TypeBuilder<SpawnManager>& t) {
    t.setting("StartPosition", &SpawnManager::StartPosition);
    for (std::size_t i = 0; i < 5; ++i)
        t.setting("TargetPointL" + std::to_string(i + 1), &SpawnManager::targetPoints, i);
    t.setting("Player", &SpawnManager::Player);
    for (int n = 1; n <= 5; ++n)
        t.call("gotolevel" + std::to_string(n), [n](SpawnManager& s) { s.gotoLevel(n); });
}

void SpawnManager::start() {
    flow::teleport(Player.get(), StartPosition.get());
}

void SpawnManager::update() {
    if (input::getKeyDown(names::kKeyT) && !flow::teleport(Player.get(), targetPoints[0].get())) return;
    if (input::getKeyDown(names::kKeyM)) flow::teleport(Player.get(), targetPoints[1].get());
}

void SpawnManager::gotoLevel(int n) {
    flow::teleport(Player.get(), targetPoints[n - 1].get());
}

} // namespace wf
