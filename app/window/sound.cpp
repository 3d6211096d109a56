#include "app/window/sound.h"

#include <SDL_mixer.h>

#include <algorithm>

namespace wf::play {

void Sound::play(const std::string& path, float volume, bool loop, const void* source) {
    Mix_Chunk* c = assets_.clip(path);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return; // every channel busy: this sound is dropped
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    channelSource_[channel] = source;
}

void Sound::stop(const void* source) {
    if (!source) return;
    for (auto& [channel, who] : channelSource_)
        if (who == source) {
            // A finished channel may have been reused by another source since.
            if (Mix_Playing(channel)) Mix_HaltChannel(channel);
            who = nullptr;
        }
}

} // namespace wf::play
