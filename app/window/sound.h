// Sound output: the clips that audio sources start, decoded once by the asset store (WAV or
// OGG) and mixed on free channels, at the player's music and effects levels. Without a sound
// device the game plays silent, said once. A looping tune that its source stops goes on for a
// frame: when the next scene starts the same tune (the menus share theirs), it plays on
// without a break instead of starting over.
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
    /// The player's music and effects levels (0..1), for what plays and what starts later.
    void setMix(float music, float effects);
    /// After each engine frame: tunes stopped a frame ago that nobody took up stop now.
    void endFrame();

  private:
    struct Channel {
        const void* source = nullptr; // who holds it
        float volume = 1;             // the source's own
        bool music = false;
        std::string path;
        bool loop = false;
        int lingering = 0; // 1 in the frame its source stopped it, 2 in the next (a tune waiting)
    };
    void applyVolume(int channel, const Channel& c) const;
    assets::AssetStore& assets_;
    std::map<int, Channel> channels_;
    float music_ = 1, effects_ = 1;
};

} // namespace wf::play
