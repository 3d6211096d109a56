#include "engine/core/reflect.h"
#include "game/interaction/drop_point_hl.h"
#include "game/interaction/material_controller.h"
#include "game/interaction/object_pickup.h"
#include "game/interaction/object_pickup_drop.h"
#include "game/interaction/pick_item.h"
#include "game/interaction/tap_detector.h"
#include "game/interaction/tap_exhibits.h"
#include "game/interaction/tap_object.h"
#include "game/interaction/video_manager.h"
#include "game/register_game.h"

namespace wf {
void registerInteraction(Registry& reg) {
    const std::string m = "interaction";
    registerType<TapDetector>(reg, m,
                              "turns a touch-down or a click into the tap message for the object under it");
    registerTapObjects(reg);
    registerType<PickItem>(reg, m, "35 carry slots: taps pick up into a hand anchor, drop buttons drop");
    registerType<ObjectPickup>(reg, m, "five carry slots shown by contact and worked by pick-up buttons");
    registerType<ObjectPickupDrop>(reg, m,
                                   "one button carries every active \"PickableObject\" object at once");
    registerType<RatkillerPickupDrop>(reg, m,
                                      "one button carries every active \"PickableObject\" object at once");
    registerType<DropPointHL>(reg, m, "a spinning drop-point marker with cues while the player is inside");
    registerType<MaterialController>(reg, m, "switches a material between its own and a highlight shader");
    registerType<VideoManager>(reg, m, "opens the exhibits' five video panels and closes them all");
    registerType<TapDinosoure>(reg, m, "exhibit tap receiver: opens the dinosaur video (Video3)");
    registerType<Tapeboat>(reg, m, "exhibit tap receiver: opens the boat video (Video2)");
    registerType<TapeElephant>(reg, m, "exhibit tap receiver: opens the elephant video (Video4)");
    registerType<TapeTample>(reg, m, "exhibit tap receiver: opens the temple video (Video5)");
    registerType<Tapphaaction>(reg, m, "exhibit tap receiver: opens the anaconda video (Video)");
}
} // namespace wf
