#include "game/flow/scene_managing.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scenes.h"
#include "game/common/names.h"

namespace wf {

void SceneManaging::reflect(TypeBuilder<SceneManaging>& t) {
    t.op("ChangeScene", &SceneManaging::ChangeScene)
        .op("ChangeToScene", &SceneManaging::ChangeToScene)
        .op("QuitGame", &SceneManaging::QuitGame)
        .op("Exit", &SceneManaging::Exit)
        .op("NewGame", &SceneManaging::NewGame);
}

void SceneManaging::update() {
    if (input::getKeyDown(names::kKeyEscape)) world::quit();
}

void SceneManaging::ChangeScene(int sceneIndex) {
    scenes::load(sceneIndex);
}

void SceneManaging::ChangeToScene(std::string sceneToChangeTo) {
    scenes::load(sceneToChangeTo);
}

void SceneManaging::QuitGame() {
    world::quit();
}

void SceneManaging::Exit() {
    world::quit();
}

void SceneManaging::NewGame() {
    prefs::deleteAll();
}

} // namespace wf
