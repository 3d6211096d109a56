// The engine's own menus: a level's pause menu, and controls for the player's sound
// settings (sound_settings.h) that any screen may show.
#pragma once

#include "engine/audio/sound_settings.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"

#include <string>

namespace wf {

/// A pause menu. Pausing shows `panel` and stops the game (Context::pause): no game time
/// passes, and only this object and its descendants (the panel, its buttons) keep running
/// and take the pointer, until it resumes or a scene loads. Its key (`key`, P by default)
/// opens and closes it; the window also opens it with Escape and a phone's Back key.
class PauseMenu : public Component {
    WF_COMPONENT(PauseMenu)
  public:
    /// Shown while paused, hidden otherwise; a descendant of this object.
    Ref<GameObject> panel;
    /// The key that opens and closes the menu ("" for none).
    std::string key = "P";
    /// Where LevelSelect and QuitToMenu go.
    std::string levelSelectScene;
    std::string menuScene;

    void Pause();
    void Resume();
    void Toggle();
    /// Loads the active scene again.
    void Restart();
    void LevelSelect();
    void QuitToMenu();
    bool isPaused() const { return paused_; }
    /// The running scene's pause menu (the first whose object is active and that is enabled
    /// and started), or null: the window's Back key opens it.
    static PauseMenu* find();

    void start() override;
    void update() override;
    void onDisable() override;

  private:
    void go(const std::string& scene, const char* setting);
    bool paused_ = false;
};

/// Buttons for the sound settings: each operation changes one setting, keeps it in the
/// preferences and hands it to the audio output at once. The labels show the values
/// ("ON" or "OFF", "80%"); `offIndicator` is shown while the sound is off.
class SoundControls : public Component {
    WF_COMPONENT(SoundControls)
  public:
    Ref<Text> soundLabel;
    Ref<Text> musicLabel;
    Ref<Text> effectsLabel;
    Ref<GameObject> offIndicator;
    /// Percent per press of a volume button.
    int step = 10;

    void ToggleSound();
    void MusicUp() { changeVolume(&SoundSettings::music, step); }
    void MusicDown() { changeVolume(&SoundSettings::music, -step); }
    void EffectsUp() { changeVolume(&SoundSettings::effects, step); }
    void EffectsDown() { changeVolume(&SoundSettings::effects, -step); }

    void start() override;

  private:
    void changeVolume(int SoundSettings::*which, int delta);
    void store(const SoundSettings& s);
    void show(const SoundSettings& s);
};

/// Registers the menu components.
void registerMenuTypes(Registry& reg);

} // namespace wf
