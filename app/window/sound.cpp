#include "app/window/sound.h"

#include "engine/audio/audio.h"

#include <SDL_mixer.h>

#include <algorithm>

namespace wf::play {

void Sound::play(const std::string& path, float volume, bool loop, const void* source) {
    for (auto& [channel, c] : channels_) {
        if (!c.lingering || c.path != path || !c.loop || !loop) continue;
        if (c.lingering >= 2 && Mix_Playing(channel)) {
            // The next scene's source takes up the tune where it is.
            c.source = source;
            c.lingering = 0;
            c.volume = std::clamp(volume, 0.0f, 1.0f);
            applyVolume(channel, c);
            return;
        }
        // Stopped and played again at once: a restart, as audio sources do.
        if (Mix_Playing(channel)) Mix_HaltChannel(channel);
        c.lingering = 0;
    }
    Mix_Chunk* c = assets_.clip(path);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return; // every channel busy: this sound is dropped
    Channel& ch = channels_[channel];
    ch = {source, std::clamp(volume, 0.0f, 1.0f), isMusic(path), path, loop, 0};
    applyVolume(channel, ch);
}

void Sound::endFrame() {
    for (auto& [channel, c] : channels_)
        if (c.lingering && ++c.lingering >= 3) {
            if (Mix_Playing(channel)) Mix_HaltChannel(channel);
            c.lingering = 0;
        }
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
            c.source = nullptr;
            // A finished channel may have been reused by another source since.
            if (!Mix_Playing(channel)) continue;
            if (c.music && c.loop)
                c.lingering = 1; // the next scene may take it up; endFrame stops it otherwise
            else
                Mix_HaltChannel(channel);
        }
}

} // namespace wf::play
