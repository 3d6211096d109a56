/*
 * Repositions the drop point every frame, so whichever carrier drops next uses the latest place.
 * Near the stand, update() walks the grid that place() computes and asks taken() about each spot;
 * elsewhere it projects the player's heading onto the ground.
 */
#include "game/interaction/drop_shelf.h"

#include "engine/core/world.h"
#include "game/common/carried.h"
#include "game/common/names.h"

#include <cmath>

namespace wf {

void DropShelf::reflect(TypeBuilder<DropShelf>& t) {
    t.module("interaction")
        .summary("moves the drop point: the next free place on the stand near it, else the ground ahead")
        .setting("spot", &DropShelf::spot)
        .setting("tags", &DropShelf::tags)
        .setting("reach", &DropShelf::reach)
        .nonNegative()
        .setting("spacing", &DropShelf::spacing)
        .nonNegative()
        .setting("columns", &DropShelf::columns)
        .nonNegative()
        .setting("ahead", &DropShelf::ahead)
        .setting("groundHeight", &DropShelf::groundHeight)
        .state("atStand", &DropShelf::atStand);
}

void DropShelf::start() {
    // Read once, before update() moves the spot, whose height may later be groundHeight.
    if (spot) standHeight_ = spot->transform().position().y;
}

Vec3 DropShelf::place(int k) const {
    int cols = columns > 0 ? columns : 1;
    // Rounds up: 7 tags in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (static_cast<int>(tags.size()) + cols - 1) / cols;
    // Centres the grid on the stand: 3 columns at spacing 1.4 put x at -1.4, 0 and 1.4.
    float x = (static_cast<float>(k % cols) - static_cast<float>(cols - 1) / 2) * spacing;
    float z = (static_cast<float>(k / cols) - static_cast<float>(rows - 1) / 2) * spacing;
    Vec3 c = transform().position();
    return Vec3(c.x + x, standHeight_, c.z + z);
}

bool DropShelf::taken(const Vec3& p) const {
    // Under half the spacing, so one object cannot take two neighbouring places; 1.4 gives 0.63.
    float near = spacing * 0.45f;
    for (const std::string& tag : tags)
        for (GameObject* o : world::findAllWithTag(tag)) {
            if (carriedByPlayer(*o)) continue;
            Vec3 d = o->transform().position() - p;
            if (std::hypot(d.x, d.z) < near) return true;
        }
    return false;
}

void DropShelf::update() {
    GameObject* player = world::findWithTag(names::kTagPlayer);
    if (!spot || !player) return;
    Vec3 at = player->transform().position();
    Vec3 c = transform().position();
    atStand = std::hypot(at.x - c.x, at.z - c.z) <= reach;
    if (atStand) {
        int k = 0;
        int places = static_cast<int>(tags.size());
        // The last place is not tested, so a full stand yields that one.
        while (k < places - 1 && taken(place(k)))
            ++k;
        spot->transform().setPosition(place(k));
        return;
    }
    Vec3 f = player->transform().forward();
    float len = std::hypot(f.x, f.z);
    // A vertical gaze has no horizontal direction; the spot then falls at the player's own x and
    // z.
    Vec3 step = len > 1e-4f ? Vec3(f.x / len, 0, f.z / len) * ahead : Vec3(0);
    spot->transform().setPosition(Vec3(at.x + step.x, groundHeight, at.z + step.z));
}

} // namespace wf
