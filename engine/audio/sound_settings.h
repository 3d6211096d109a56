// The player's sound settings: sound on or off, and the music and effects volumes. They are
// kept in the preferences under the engine's own keys, which no game key starts with:
// `wf.sound` (0 off, 1 on), `wf.musicVolume` and `wf.effectsVolume` (percent, 0..100). A key
// that was never set reads as its default (on, 100, 100) and is written only once its value
// changes, so the preferences of a game where nobody touched them hold none of them.
#pragma once

#include <string>

namespace wf {

class Prefs;

struct SoundSettings {
    static constexpr const char* kOnKey = "wf.sound";
    static constexpr const char* kMusicKey = "wf.musicVolume";
    static constexpr const char* kEffectsKey = "wf.effectsVolume";

    bool on = true;
    int music = 100;   // percent
    int effects = 100; // percent

    /// The settings in a store (values out of range are brought into it).
    static SoundSettings read(const Prefs& prefs);
    /// Writes the values that differ from what the store reads as.
    void write(Prefs& prefs) const;
    float musicGain() const { return on ? static_cast<float>(music) / 100.0f : 0.0f; }
    float effectsGain() const { return on ? static_cast<float>(effects) / 100.0f : 0.0f; }
};

/// Reads the running game's settings from its preferences and hands them to its audio
/// output (the engine does as the first scene loads; the sound controls on every change).
SoundSettings applySoundSettings();

} // namespace wf
