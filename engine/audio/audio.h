// Audio sources: play their clip, take a new clip, play one clip once. Every start of a
// clip is traced as `audio: OBJECT CLIP`; the window also plays it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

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

} // namespace wf
