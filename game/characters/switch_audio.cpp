/*
 * Plays voice clips one per call through the audio source that start() finds on the component's
 * own object, so start() has to run before a clip can be heard.
 */
#include "game/characters/switch_audio.h"

#include "game/characters/dialogue_cycles.h"

namespace wf {

void SwitchAudio::reflect(TypeBuilder<SwitchAudio>& t) {
    t.module("characters")
        .summary("steps through voice clips from a button, one silent call after the last")
        .setting("audioClips", &SwitchAudio::audioClips)
        .state("audioSource", &SwitchAudio::audioSource)
        .state("currentClipIndex", &SwitchAudio::currentClipIndex)
        .op("PlayNextAudio", &SwitchAudio::PlayNextAudio);
}

void SwitchAudio::start() {
    audioSource.reset(gameObject().getComponent<AudioSource>());
}

void SwitchAudio::PlayNextAudio() {
    // While clips remain, a missing source leaves the index alone, so no clip is skipped.
    dialogue::nextClip(audioClips, audioSource, currentClipIndex);
}

} // namespace wf
