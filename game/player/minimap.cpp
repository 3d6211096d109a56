/*
 * Copies the player's x, z and yaw to its own transform, in lateUpdate so that movement done in
 * update is already included. Without a player the camera stays where it was.
 */
#include "game/player/minimap.h"

namespace wf {

namespace {
constexpr float kLookStraightDown = 90;
}

void Minimap::reflect(TypeBuilder<Minimap>& t) {
    t.module("player")
        .summary("overhead camera above the player, turned with its heading")
        .setting("player", &Minimap::player);
}

void Minimap::lateUpdate() {
    GameObject* p = player.get();
    if (!p) return;
    Transform& self = transform();
    Vec3 playerPos = p->transform().position();
    self.setPosition(Vec3(playerPos.x, self.position().y, playerPos.z));
    self.setEulerAngles(Vec3(kLookStraightDown, p->transform().eulerAngles().y, 0));
}

} // namespace wf
