/*
 * Offers the scene commands under its own operation names, adding loading by build index and
 * erasing the save to what MenuCommands provides.
 */
#include "game/flow/scene_managing.h"

#include "engine/prefs/prefs.h"
#include "engine/scene/scenes.h"

namespace wf {

void SceneManaging::reflect(TypeBuilder<SceneManaging>& t) {
    t.module("flow")
        .summary("scene commands: change scene, quit, new game")
        .op("ChangeScene", &SceneManaging::ChangeScene)
        .op("ChangeToScene", &SceneManaging::ChangeToScene)
        .op("QuitGame", &SceneManaging::QuitGame)
        .op("Exit", &SceneManaging::Exit)
        .op("NewGame", &SceneManaging::NewGame);
}

void SceneManaging::ChangeScene(int sceneIndex) {
    scenes::load(sceneIndex);
}

void SceneManaging::QuitGame() {
    Exit();
}

// This also erases the level records of LevelExit, and LevelSelection then falls back to the first
// level of the chain.
void SceneManaging::NewGame() {
    prefs::deleteAll();
}

} // namespace wf
