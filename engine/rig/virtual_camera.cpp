#include "engine/rig/virtual_camera.h"

#include "engine/core/engine.h"

namespace wf {

VirtualCamera* VirtualCamera::active() {
    if (!Engine::hasCurrent() || !Engine::current().hasScene()) return nullptr;
    for (auto& o : Engine::current().scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* v = o->getComponent<VirtualCamera>())
            if (v->enabled()) return v;
    }
    return nullptr;
}

} // namespace wf
