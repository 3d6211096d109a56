// Sound output: the clips that audio sources start, decoded once by the asset store (WAV or
// OGG) and mixed on free channels. Without a sound device the game plays silent, said once.
#pragma once

#include "app/assets/assets.h"

#include <map>
#include <string>

namespace wf::play {

class Sound {
  public:
    /// Plays the clips of `assets`, which opened the sound device when it preloaded.
    explicit Sound(assets::AssetStore& assets) : assets_(assets) {}

    /// Plays a clip (a path relative to the project folder) at a volume of 0..1, looping
    /// until stopped when asked; `source` names who started it (may be null).
    void play(const std::string& path, float volume, bool loop, const void* source);
    /// Stops the clips a source started.
    void stop(const void* source);

  private:
    assets::AssetStore& assets_;
    std::map<int, const void*> channelSource_; // which source holds each channel
};

} // namespace wf::play
