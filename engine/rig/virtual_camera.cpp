/*
 * Finds the virtual camera in force by scanning the current context's scene graph afresh on each
 * call, and registers the rig's component types with the settings that scenes may give them.
 */
#include "engine/rig/virtual_camera.h"

#include "engine/rig/clear_view.h"

#include "engine/core/context.h"
#include "engine/core/graph.h"

namespace wf {

VirtualCamera* VirtualCamera::active() {
    Context* c = Context::currentOrNull();
    SceneGraph* g = c ? c->graph() : nullptr;
    if (!g) return nullptr;
    for (auto& o : g->objects()) {
        if (!o->activeInHierarchy()) continue;
        // A disabled camera does not end the search: when the first active object's camera is off,
        // an enabled one on a later object is returned.
        if (auto* v = o->getComponent<VirtualCamera>())
            if (v->enabled()) return v;
    }
    return nullptr;
}

void VirtualCamera::reflect(TypeBuilder<VirtualCamera>& t) {
    t.module("engine")
        .summary("the camera rig's follow and look-at targets")
        .setting("follow", &VirtualCamera::follow)
        .setting("lookAt", &VirtualCamera::lookAt)
        .setting("offset", &VirtualCamera::offset)
        .setting("keepClear", &VirtualCamera::keepClear);
}

void registerRigTypes(Registry& reg) {
    registerType<VirtualCamera>(reg);
    registerType<CameraClearance>(reg);
}

} // namespace wf
