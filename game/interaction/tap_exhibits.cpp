/*
 * Opens an exhibit's video panel when its object is tapped. The exhibit types share one OnTap and
 * differ in the panel their constructor passes to the base, so a new exhibit needs only a panel, a
 * reflect and a registration.
 */
#include "game/interaction/tap_exhibits.h"

#include "engine/core/log.h"

namespace wf {

void ExhibitReceiver::OnTap() {
    // Without a manager the tap ends here, and nothing is logged.
    VideoManager* videos = objectPick.get();
    if (!videos) return;
    // A panel that is already shown stays shown; the line is written again all the same.
    if (!videos->open(panel_)) return;
    logLine("Tapped: " + gameObject().name);
}

void TapDinosoure::reflect(TypeBuilder<TapDinosoure>& t) {
    t.module("engine").summary("exhibit tap receiver: opens the dinosaur video (Video3)");
    // Adds the base's setting and operation under the same names for each type.
    reflectInto(t);
}
void Tapeboat::reflect(TypeBuilder<Tapeboat>& t) {
    t.module("engine").summary("exhibit tap receiver: opens the boat video (Video2)");
    reflectInto(t);
}
void TapeElephant::reflect(TypeBuilder<TapeElephant>& t) {
    t.module("engine").summary("exhibit tap receiver: opens the elephant video (Video4)");
    reflectInto(t);
}
void TapeTample::reflect(TypeBuilder<TapeTample>& t) {
    t.module("engine").summary("exhibit tap receiver: opens the temple video (Video5)");
    reflectInto(t);
}
void Tapphaaction::reflect(TypeBuilder<Tapphaaction>& t) {
    t.module("engine").summary("exhibit tap receiver: opens the anaconda video (Video)");
    reflectInto(t);
}

} // namespace wf
