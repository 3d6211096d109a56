/*
 * Forwards plain function calls to the SceneFlow registered in the current Context, so callers can
 * request loads and ask about the active scene without holding the engine.
 */
#include "engine/scene/scenes.h"

#include "engine/core/context.h"
#include "engine/scene/scene.h"

namespace wf::scenes {

void load(const std::string& name) {
    Context::current().get<SceneFlow>().requestLoad(name);
}
void load(int index) {
    Context::current().get<SceneFlow>().requestLoad(index);
}
int activeBuildIndex() {
    return Context::current().get<SceneFlow>().activeScene()->buildIndex();
}
std::string activeName() {
    return Context::current().get<SceneFlow>().activeScene()->name();
}

} // namespace wf::scenes
