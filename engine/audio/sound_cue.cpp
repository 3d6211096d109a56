/*
 * Each hook compares `on` with its own occasion and, on a match, calls play(), which applies the
 * cooldown, counts the play and hands the clip to playClipOnce(). The registered Play operation
 * goes straight to play(), so it skips the occasion test but not the cooldown.
 */
#include "engine/audio/sound_cue.h"

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>

namespace wf {

namespace {
// These names must agree with the strings the hooks compare and with the message in checkOn().
constexpr std::array<const char*, 4> kOccasions{"start", "enable", "touch", "press"};
}

void SoundCue::play() {
    Context& c = Context::current();
    // A refused call leaves lastAt_ alone, so repeated attempts do not prolong the wait: with
    // cooldown 2 and a play at 10, 11.9 is refused and 12 plays.
    if (cooldown > 0 && c.time() - lastAt_ < cooldown) return;
    lastAt_ = c.time();
    ++plays_;
    playClipOnce(gameObject(), clip, volume);
}

void SoundCue::start() {
    if (on == "start") play();
}

void SoundCue::onEnable() {
    // Objects are made awake as their scene loads: an enable before that is the load itself.
    if (on == "enable" && awake_) play();
}

void SoundCue::onTriggerEnter(Collider& other) {
    if (on != "touch") return;
    const std::string& tag = other.gameObject().tag;
    if (tags.empty() || std::find(tags.begin(), tags.end(), tag) != tags.end()) play();
}

void SoundCue::onPointerDown() {
    if (on == "press") play();
}

std::string SoundCue::checkOn(const Value& v) {
    // Only scalar text is judged here; a value of another kind passes without a message.
    if (v.kind != Value::Kind::Scalar) return "";
    for (const char* o : kOccasions)
        if (v.text == o) return "";
    return "SoundCue.on: '" + v.text + "' is no occasion (start, enable, touch, press)";
}

void SoundCue::reflect(TypeBuilder<SoundCue>& t) {
    t.module("engine")
        .summary("plays a clip once when its object starts, is shown again, is touched or is pressed")
        .setting("clip", &SoundCue::clip)
        .setting("on", &SoundCue::on)
        .check(&SoundCue::checkOn)
        .setting("tags", &SoundCue::tags)
        .setting("volume", &SoundCue::volume)
        .nonNegative()
        .setting("cooldown", &SoundCue::cooldown)
        .nonNegative()
        .state("plays", &SoundCue::plays_)
        .op("Play", &SoundCue::play);
}

} // namespace wf
