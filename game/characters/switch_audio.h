// A standalone voice-clip cycle for a UI button: each press plays the next clip on the
// object's own audio source; after the last clip one press is silent, then it starts over.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <vector>

namespace wf {

class SwitchAudio : public Component {
    WF_COMPONENT(SwitchAudio)
  public:
    /// The clips, in order.
    std::vector<AudioClip> audioClips;

    /// Takes the audio source of its own object.
    void start() override;
    /// Plays the next clip (or, once past the last, nothing).
    void PlayNextAudio();

  private:
    Ref<AudioSource> audioSource;
    int currentClipIndex = 0; // the next clip to play
};

} // namespace wf
