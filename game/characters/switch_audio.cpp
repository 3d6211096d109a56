#include "game/characters/switch_audio.h"

#include "game/characters/dialogue_cycles.h"

namespace wf {

void SwitchAudio::reflect(TypeBuilder<SwitchAudio>& t) {
    t.setting("audioClips", &SwitchAudio::audioClips)
        .state("audioSource", &SwitchAudio::audioSource)
        .state("currentClipIndex", &SwitchAudio::currentClipIndex)
        .op("PlayNextAudio", &SwitchAudio::PlayNextAudio);
}

void SwitchAudio::start() {
    audioSource.reset(gameObject().getComponent<AudioSource>());
}

void SwitchAudio::PlayNextAudio() {
    dialogue::nextClip(audioClips, audioSource, currentClipIndex);
}

} // namespace wf
