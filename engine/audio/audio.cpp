#include "engine/audio/audio.h"

#include "engine/core/engine.h"

namespace wf {

void AudioSource::play() {
    if (!clip) return;
    playing_ = true;
    Engine& e = Engine::current();
    e.event("audio", gameObject().name + " " + clip.path);
    // Playing again restarts the source's clip, as audio sources do; one-shots overlap.
    e.host().stopClips(this);
    e.host().playClip(clip.path, volume, loop, this);
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    Engine::current().host().stopClips(this);
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::playOneShot(const AudioClip& c) {
    if (!c) return;
    Engine& e = Engine::current();
    e.event("audio", gameObject().name + " " + c.path);
    e.host().playClip(c.path, volume, false, nullptr);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

} // namespace wf
