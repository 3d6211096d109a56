/*
 * Compares the preferences with a snapshot each frame, so the browser store is synced only when
 * needed.
 */
#include "app/web/web_prefs.h"

#include "engine/prefs/prefs.h"

#include <emscripten.h>

namespace wf::web {

void PrefsSync::opened(const Prefs& prefs) {
    synced_ = prefs.values();
}

void PrefsSync::afterFrame(const Prefs& prefs) {
    if (!requested_ && prefs.values() == synced_) return;
    synced_ = prefs.values();
    // Cleared here so one request forces one copy, even with equal values.
    requested_ = false;
    EM_ASM(Module.wfSyncPrefs(););
}

} // namespace wf::web
