/*
 * Runs a pause menu as a two-state switch and edits the player's sound settings through the
 * preferences. paused_ records whether this menu stopped the game, so each pause it makes is
 * matched by one resume, whether that comes from Resume or from onDisable. Sound changes take one
 * path: read the preferences, alter a copy, write it back, apply it and refresh the labels.
 */
#include "engine/menu/pause_menu.h"

#include "engine/core/context.h"
#include "engine/core/graph.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scenes.h"

#include <algorithm>

namespace wf {

PauseMenu* PauseMenu::find() {
    Context* c = Context::currentOrNull();
    // Callable with no context or no scene graph: both give null.
    SceneGraph* g = c ? c->graph() : nullptr;
    if (!g) return nullptr;
    for (auto& o : g->objects())
        if (auto* m = o->getComponent<PauseMenu>(); m && m->started() && m->isActiveAndEnabled()) return m;
    return nullptr;
}

void PauseMenu::start() {
    // If Pause ran before start, the panel is already in use and must stay visible.
    if (GameObject* p = panel.get(); p && !paused_) p->setActive(false);
}

void PauseMenu::update() {
    // This also closes the menu, because Pause names this object as the one that keeps updating.
    if (!key.empty() && input::getKeyDown(key)) Toggle();
}

void PauseMenu::onDisable() {
    // Switched off or unloaded: the game must not stay stopped. The panel is left as it is,
    // since it may be going away with the scene.
    if (!paused_) return;
    paused_ = false;
    Context::current().resume();
}

void PauseMenu::Pause() {
    if (paused_) return;
    paused_ = true;
    if (GameObject* p = panel.get()) p->setActive(true);
    Context::current().pause(&gameObject());
}

void PauseMenu::Resume() {
    // Without this check, a stray Resume would restart a game that this menu had not stopped.
    if (!paused_) return;
    paused_ = false;
    if (GameObject* p = panel.get()) p->setActive(false);
    Context::current().resume();
}

void PauseMenu::Toggle() {
    if (paused_)
        Resume();
    else
        Pause();
}

void PauseMenu::Restart() {
    scenes::load(scenes::activeName());
}

// `setting` only names the empty field in the warning; the menu then stays as it was, paused or
// not.
void PauseMenu::go(const std::string& scene, const char* setting) {
    if (scene.empty()) {
        Context::current().warning(gameObject().name + ": PauseMenu has no " + setting);
        return;
    }
    scenes::load(scene);
}

void PauseMenu::LevelSelect() {
    go(levelSelectScene, "levelSelectScene");
}

void PauseMenu::QuitToMenu() {
    go(menuScene, "menuScene");
}

void PauseMenu::reflect(TypeBuilder<PauseMenu>& t) {
    t.module("engine")
        .summary("a pause menu: stops game time and shows its panel; resume, restart, level select, menu")
        .setting("panel", &PauseMenu::panel)
        .setting("key", &PauseMenu::key)
        .setting("levelSelectScene", &PauseMenu::levelSelectScene)
        .setting("menuScene", &PauseMenu::menuScene)
        .state("paused", &PauseMenu::paused_)
        .op("Pause", &PauseMenu::Pause)
        .op("Resume", &PauseMenu::Resume)
        .op("Toggle", &PauseMenu::Toggle)
        .op("Restart", &PauseMenu::Restart)
        .op("LevelSelect", &PauseMenu::LevelSelect)
        .op("QuitToMenu", &PauseMenu::QuitToMenu);
}

void SoundControls::start() {
    show(applySoundSettings());
}

void SoundControls::ToggleSound() {
    // Read afresh on each press, so a change made elsewhere is not overwritten by an old copy.
    SoundSettings s = SoundSettings::read(Context::current().get<Prefs>());
    s.on = !s.on;
    store(s);
}

void SoundControls::changeVolume(int SoundSettings::*which, int delta) {
    SoundSettings s = SoundSettings::read(Context::current().get<Prefs>());
    // The clamp loses the excess: 95 plus 10 gives 100, and a press down then gives 90, not 95.
    s.*which = std::clamp(s.*which + delta, 0, 100);
    store(s);
}

void SoundControls::store(const SoundSettings& s) {
    // The write comes first because applySoundSettings is not handed the new values; the labels
    // then show what it returns.
    s.write(Context::current().get<Prefs>());
    show(applySoundSettings());
}

void SoundControls::show(const SoundSettings& s) {
    auto percent = [](int v) { return std::to_string(v) + "%"; };
    // Each reference may be unset and is then skipped. The volume labels keep their percentages
    // while the sound is off.
    if (Text* l = soundLabel.get()) l->text = s.on ? "ON" : "OFF";
    if (Text* l = musicLabel.get()) l->text = percent(s.music);
    if (Text* l = effectsLabel.get()) l->text = percent(s.effects);
    if (GameObject* o = offIndicator.get()) o->setActive(!s.on);
}

// nonNegative belongs to the setting before it, `step`: a negative step would make the Up buttons
// lower the volume.
void SoundControls::reflect(TypeBuilder<SoundControls>& t) {
    t.module("engine")
        .summary("buttons for the player's sound settings, kept in the preferences under wf. keys")
        .setting("soundLabel", &SoundControls::soundLabel)
        .setting("musicLabel", &SoundControls::musicLabel)
        .setting("effectsLabel", &SoundControls::effectsLabel)
        .setting("offIndicator", &SoundControls::offIndicator)
        .setting("step", &SoundControls::step)
        .nonNegative()
        .op("ToggleSound", &SoundControls::ToggleSound)
        .op("MusicUp", &SoundControls::MusicUp)
        .op("MusicDown", &SoundControls::MusicDown)
        .op("EffectsUp", &SoundControls::EffectsUp)
        .op("EffectsDown", &SoundControls::EffectsDown);
}

void registerMenuTypes(Registry& reg) {
    registerType<PauseMenu>(reg);
    registerType<SoundControls>(reg);
}

} // namespace wf
