#include "engine/audio/audio.h"

#include "engine/core/engine.h"

namespace wf {

void AudioSource::play() {
    if (!clip) return;
    playing_ = true;
    Engine& e = Engine::current();
    e.event("audio", gameObject().name + " " + clip.path);
    e.host().playClip(clip.path);
}

void AudioSource::playOneShot(const AudioClip& c) {
    if (!c) return;
    Engine& e = Engine::current();
    e.event("audio", gameObject().name + " " + c.path);
    e.host().playClip(c.path);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

} // namespace wf
