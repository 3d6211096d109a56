// Sound output: the clips that audio sources start, decoded once (WAV or OGG) and mixed on
// free channels. Without a sound device the game plays silent, said once.
#pragma once

#include "app/window/assets.h"

#include <map>
#include <string>

struct Mix_Chunk;

namespace wf::play {

class Sound {
  public:
    Sound() = default;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Opens the device; on failure prints one warning and stays silent.
    void open();
    bool isOpen() const { return open_; }
    /// Decodes every clip the project names; a clip that does not decode is reported with
    /// its scene file and line, and stays silent.
    void preload(const ProjectDesc& project);
    /// Plays a clip (a path relative to the project folder) at a volume of 0..1, looping
    /// until stopped when asked; `source` names who started it (may be null).
    void play(const std::string& path, float volume, bool loop, const void* source);
    /// Stops the clips a source started.
    void stop(const void* source);
    /// The player's music and effects levels (0..1), for what plays and what starts later.
    void setMix(float music, float effects);

  private:
    Mix_Chunk* chunk(const std::string& path, const std::string& where);
    bool open_ = false;
    std::string dir_;
    std::map<std::string, Mix_Chunk*> chunks_;
    struct Channel {
        const void* source = nullptr; // who holds it
        float volume = 1;             // the source's own
        bool music = false;
    };
    std::map<int, Channel> channels_;
    float music_ = 1, effects_ = 1;
    void applyVolume(int channel, const Channel& c) const;
};

} // namespace wf::play
