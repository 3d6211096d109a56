#include "game/flow/load_level.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "game/common/names.h"

namespace wf {

void LoadLevel::reflect(TypeBuilder<LoadLevel>& t) {
    t.op("ChangeToScene", &LoadLevel::ChangeToScene).op("Exit", &LoadLevel::Exit);
}

void LoadLevel::update() {
    if (input::getKeyDown(names::kKeyEscape)) world::quit();
}

void LoadLevel::ChangeToScene(std::string sceneToChangeTo) {
    scenes::load(sceneToChangeTo);
}

void LoadLevel::Exit() {
    world::quit();
}

} // namespace wf
