// Audio sources: play their clip, take a new clip, play one clip once. Every start of a
// clip is traced as `audio: OBJECT CLIP`; the window also plays it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

/// Where clips are heard: the window plays them; a headless run has none and only traces.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// An audio source starts a clip. `source` identifies the audio source, so that its
    /// looping clips can be stopped again (null for one-shots).
    virtual void playClip(const std::string& path, float volume, bool loop, const void* source) = 0;
    /// Stops every clip an audio source started.
    virtual void stopClips(const void* source) = 0;
    /// The player's levels, 0..1, for music (isMusic) and for every other clip; they apply
    /// to what plays now and to what starts later.
    virtual void setMix(float /*music*/, float /*effects*/) {}
};

/// Whether a clip is music (under the project's `music/` folder) rather than an effect.
bool isMusic(const std::string& clipPath);

/// Plays a clip once on behalf of `by`, traced as `audio: OBJECT CLIP`; it plays to its end
/// even when the object goes. An empty clip plays nothing and is not traced.
void playClipOnce(const GameObject& by, const AudioClip& clip, float volume);

class AudioSource : public Component {
    WF_COMPONENT(AudioSource)
  public:
    AudioClip clip;
    bool playOnAwake = false;
    bool loop = false;
    float volume = 1;

    void play();
    void stop();
    void playOneShot(const AudioClip& c);
    bool isPlaying() const { return playing_; }
    void start() override;
    void onDisable() override;

  private:
    bool playing_ = false;
};

/// Registers the audio service's component types.
void registerAudioTypes(Registry& reg);

} // namespace wf
