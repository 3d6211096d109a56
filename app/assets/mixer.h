// SDL_mixer's output, which sound clips are decoded for: SDL_mixer converts a clip to the
// output's format as it reads it, so a clip is only read with an output open. `play` opens
// the sound device (or, without one, SDL's silent driver, so that its clips are still read
// and checked); `check` opens the silent driver, which needs no sound card.
#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace wf::assets {

struct ClipFree {
    void operator()(Mix_Chunk* c) const;
};
/// A decoded clip, ready to play on the output it was read for.
using Clip = std::unique_ptr<Mix_Chunk, ClipFree>;

class Mixer {
  public:
    enum class Output { Device, Silent };
    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Opens the output. When the device cannot open, one warning says so and the silent
    /// driver opens instead; false when nothing opens (the reason in `error`).
    bool open(Output output, std::string& error);
    bool isOpen() const { return open_; }
    /// Reads a WAV or OGG file; null, with the reason in `error`, when it cannot.
    Clip decode(const std::string& path, std::string& error) const;

  private:
    void close();
    bool open_ = false;
};

} // namespace wf::assets
