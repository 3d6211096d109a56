/*
 * Fills one registry by handing it to each service's registration function in turn; a component
 * type added inside one of those functions needs no change here.
 */
#include "engine/runtime/register_engine.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/menu/pause_menu.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/rig/virtual_camera.h"
#include "engine/ui/ui.h"

namespace wf {

void registerEngineTypes(Registry& reg) {
    registerPhysicsTypes(reg);
    registerRenderTypes(reg);
    registerAudioTypes(reg);
    registerAnimTypes(reg);
    registerNavTypes(reg);
    registerRigTypes(reg);
    registerUiTypes(reg);
    registerMenuTypes(reg);
}

} // namespace wf
