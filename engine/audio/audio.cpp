/*
 * Traces each clip start as an event and passes it to an AudioOutput when the context has one, so
 * the trace does not depend on sound being present. A source gives its own address as the key by
 * which stopClips() finds its clips again; one-shots pass null and so outlast the source's stop().
 */
#include "engine/audio/audio.h"

#include "engine/audio/sound_cue.h"
#include "engine/core/context.h"

namespace wf {

bool isMusic(const std::string& path) {
    return path.rfind("music/", 0) == 0;
}

void AudioSource::play() {
    if (!clip) return;
    // Stays true until stop(), even for a clip that does not loop, since the output reports no end
    // of a clip back here.
    playing_ = true;
    Context& c = Context::current();
    c.event("audio", gameObject().name + " " + clip.path);
    // Playing again restarts the source's clip, as audio sources do; one-shots overlap.
    if (auto* out = c.find<AudioOutput>()) {
        out->stopClips(this);
        out->playClip(clip.path, volume, loop, this);
    }
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    if (auto* out = Context::current().find<AudioOutput>()) out->stopClips(this);
}

void AudioSource::onDisable() {
    // No onEnable() matches this, so the source stays silent after being enabled again until
    // play() is called.
    stop();
}

void playClipOnce(const GameObject& by, const AudioClip& c, float volume) {
    if (!c) return;
    Context& ctx = Context::current();
    ctx.event("audio", by.name + " " + c.path);
    if (auto* out = ctx.find<AudioOutput>()) out->playClip(c.path, volume, false, nullptr);
}

void AudioSource::playOneShot(const AudioClip& c) {
    playClipOnce(gameObject(), c, volume);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.module("engine")
        .summary("plays sound clips")
        .setting("clip", &AudioSource::clip)
        .setting("playOnAwake", &AudioSource::playOnAwake)
        .setting("loop", &AudioSource::loop)
        .setting("volume", &AudioSource::volume)
        .state("isPlaying", &AudioSource::playing_)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

void registerAudioTypes(Registry& reg) {
    registerType<AudioSource>(reg);
    registerType<SoundCue>(reg);
}

} // namespace wf
