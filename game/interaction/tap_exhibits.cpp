#include "game/interaction/tap_exhibits.h"

#include "engine/core/log.h"

namespace wf {

void ExhibitReceiver::OnTap() {
    VideoManager* videos = objectPick.get();
    if (!videos) return;
    // A panel that is already shown stays shown; the line is written again all the same.
    if (!videos->open(panel_)) return;
    logLine("Tapped: " + gameObject().name);
}

void TapDinosoure::reflect(TypeBuilder<TapDinosoure>& t) {
    reflectInto(t);
}
void Tapeboat::reflect(TypeBuilder<Tapeboat>& t) {
    reflectInto(t);
}
void TapeElephant::reflect(TypeBuilder<TapeElephant>& t) {
    reflectInto(t);
}
void TapeTample::reflect(TypeBuilder<TapeTample>& t) {
    reflectInto(t);
}
void Tapphaaction::reflect(TypeBuilder<Tapphaaction>& t) {
    reflectInto(t);
}

} // namespace wf
