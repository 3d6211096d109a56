/*
 * Hands the subsystem's component types to the registry it is given. Most have their own
 * registerType call, while the tap objects go in through one shared function. A new component type
 * needs an entry here to be registered with the others.
 */
#include "game/interaction/register_interaction.h"
#include "engine/core/reflect.h"
#include "game/interaction/drop_point_hl.h"
#include "game/interaction/drop_shelf.h"
#include "game/interaction/material_controller.h"
#include "game/interaction/object_pickup.h"
#include "game/interaction/object_pickup_drop.h"
#include "game/interaction/pick_item.h"
#include "game/interaction/tap_detector.h"
#include "game/interaction/tap_exhibits.h"
#include "game/interaction/tap_object.h"
#include "game/interaction/video_manager.h"

namespace wf {
void registerInteraction(Registry& reg) {
    const std::string m = "interaction";
    registerType<TapDetector>(reg);
    registerTapObjects(reg);
    registerType<PickItem>(reg);
    registerType<ObjectPickup>(reg);
    // CarryAll is left out: it is a shared base with no reflect of its own, and its settings
    // arrive through these two types.
    registerType<ObjectPickupDrop>(reg);
    registerType<RatkillerPickupDrop>(reg);
    registerType<DropPointHL>(reg);
    registerType<MaterialController>(reg);
    registerType<VideoManager>(reg);
    // Likewise, ExhibitReceiver is only the base of these five.
    registerType<TapDinosoure>(reg);
    registerType<Tapeboat>(reg);
    registerType<TapeElephant>(reg);
    registerType<TapeTample>(reg);
    registerType<Tapphaaction>(reg);
    // An addition of the bundled game: drops on the stand side by side, elsewhere on the ground.
    registerType<DropShelf>(reg);
}
} // namespace wf
