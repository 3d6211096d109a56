/*
 * Carries the sound settings from the preferences to the audio output as gains, and writes changes
 * back. Either service may be absent: without preferences the defaults apply, and without an
 * output the settings are just returned.
 */
#include "engine/audio/sound_settings.h"

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/prefs/prefs.h"

#include <algorithm>

namespace wf {

SoundSettings SoundSettings::read(const Prefs& p) {
    SoundSettings s;
    s.on = p.getInt(kOnKey, 1) != 0;
    s.music = std::clamp(p.getInt(kMusicKey, 100), 0, 100);
    s.effects = std::clamp(p.getInt(kEffectsKey, 100), 0, 100);
    return s;
}

void SoundSettings::write(Prefs& p) const {
    // Compares with the clamped reading, so a stored 150 counts as 100 and is not rewritten when
    // music is 100.
    SoundSettings now = read(p);
    if (now.on != on) p.setInt(kOnKey, on ? 1 : 0);
    if (now.music != music) p.setInt(kMusicKey, music);
    if (now.effects != effects) p.setInt(kEffectsKey, effects);
}

SoundSettings applySoundSettings() {
    Context& c = Context::current();
    SoundSettings s;
    if (auto* p = c.find<Prefs>()) s = SoundSettings::read(*p);
    if (auto* out = c.find<AudioOutput>()) out->setMix(s.musicGain(), s.effectsGain());
    return s;
}

} // namespace wf
