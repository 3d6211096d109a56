#include "app/window/sound.h"

#include "engine/audio/audio.h"

#include <SDL_mixer.h>

#include <algorithm>

namespace wf::play {

void Sound::play(const std::string& path, float volume, bool loop, const void* source) {
    Mix_Chunk* c = assets_.clip(path);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return; // every channel busy: this sound is dropped
    Channel& ch = channels_[channel];
    ch = {source, std::clamp(volume, 0.0f, 1.0f), isMusic(path)};
    applyVolume(channel, ch);
}

void Sound::applyVolume(int channel, const Channel& c) const {
    Mix_Volume(channel, static_cast<int>(c.volume * (c.music ? music_ : effects_) * MIX_MAX_VOLUME));
}

void Sound::setMix(float music, float effects) {
    music_ = std::clamp(music, 0.0f, 1.0f);
    effects_ = std::clamp(effects, 0.0f, 1.0f);
    for (auto& [channel, c] : channels_)
        applyVolume(channel, c);
}

void Sound::stop(const void* source) {
    if (!source) return;
    for (auto& [channel, c] : channels_)
        if (c.source == source) {
            // A finished channel may have been reused by another source since.
            if (Mix_Playing(channel)) Mix_HaltChannel(channel);
            c.source = nullptr;
        }
}

} // namespace wf::play
