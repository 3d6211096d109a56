/*
 * Plays short procedural clips on an object, moving it or tinting it on top of its own pose and
 * colours. A trigger picks a clip through the states map and keeps the sample applied last as the
 * start of a blend. Each late update then works out the clip's time, samples the clip, blends from
 * that start, and hands the result to the pose and colour steps. The sample is stored last,
 * because the colour step still needs the previous one to know whether a tint must be taken back.
 */
#include "engine/anim/animator.h"

#include "engine/anim/gait.h"

#include "engine/core/context.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

#include <cmath>

namespace wf {

namespace {

using Sample = Animator::Sample;

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2 * kPi;
const Quat kNoTurn{1, 0, 0, 0};

// Only Once is acted on, in lateUpdate. A Hold clip stays in its last pose because its own
// function clamps the time.
enum class End { Loop, Once, Hold };

// The sampling function depends on time alone, so a clip keeps no state and any number of
// animators can share the table.
struct Clip {
    const char* name;
    End end;
    float length; // seconds at speed 1; how long a one-shot or a held clip runs
    bool colour;  // tints rather than moves
    Sample (*at)(float t);
};

// The library; the header's table says what each one does.
const Clip kClips[] = {
    {"pulse", End::Loop, 0, false,
     [](float t) {
         Sample s;
         // Swings between 0.88 and 1.12; the peak comes at t = 0.2, a quarter of the 0.8 s period.
         s.grow = 1 + 0.12f * std::sin(kTwoPi * t / 0.8f);
         return s;
     }},
    {"bob", End::Loop, 0, false,
     [](float t) {
         Sample s;
         s.offset.y = 0.15f * std::sin(kTwoPi * t);
         return s;
     }},
    {"spin", End::Loop, 0, false,
     [](float t) {
         Sample s;
         s.turn = angleAxis(std::fmod(180 * t, 360.0f), kUp);
         return s;
     }},
    {"shake", End::Once, 0.4f, false,
     [](float t) {
         Sample s;
         // Ten swings a second whose reach shrinks to nothing at 0.4 s, so the clip ends at rest;
         // at 0.2 s the reach is 0.04.
         s.offset.x = 0.08f * std::sin(kTwoPi * 10 * t) * (1 - clamp01(t / 0.4f));
         return s;
     }},
    {"fall", End::Hold, 0.6f, false,
     [](float t) {
         Sample s;
         float k = clamp01(t / 0.6f);
         // Squaring k makes the fall start slowly and speed up: halfway through, at 0.3 s, the
         // turn is only 22.5 degrees.
         s.turn = angleAxis(90 * k * k, kRight);
         return s;
     }},
    // Falls over sideways: the heading stays as it was and the forward axis level, so a
    // camera that follows the heading, and a walk that drives along the forward axis, stay
    // as they were (lying forward turns the forward axis down into the ground).
    {"topple", End::Hold, 0.6f, false,
     [](float t) {
         Sample s;
         float k = clamp01(t / 0.6f);
         s.turn = angleAxis(90 * k * k, kForward);
         return s;
     }},
    {"fade", End::Hold, 1.0f, true,
     [](float t) {
         Sample s;
         s.fade = clamp01(t);
         return s;
     }},
    {"flash", End::Once, 0.3f, true,
     [](float t) {
         Sample s;
         // Half a sine wave: no tint at either end, full tint at 0.15 s.
         s.flash = std::sin(kPi * clamp01(t / 0.3f));
         return s;
     }},
    {"glint", End::Loop, 0, true,
     [](float t) {
         // A quick gleam every 1.6 s, the rest of the time none.
         Sample s;
         // k passes 1 after 0.3 s of each cycle, which ends the gleam; at t = 1.75 it is 0.5, the
         // peak.
         float k = std::fmod(t, 1.6f) / 0.3f;
         s.flash = k < 1 ? 0.8f * std::sin(kPi * k) : 0.0f;
         return s;
     }},
    {"idle", End::Loop, 0, false, [](float) { return Sample{}; }},
};

// Returns -1 for an unknown name, which callers must test before indexing the table.
int clipIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kClips)); ++i)
        if (name == kClips[i].name) return i;
    return -1;
}

bool hasColour(const Sample& s) {
    return s.flash != 0 || s.fade != 0;
}

Sample blend(const Sample& a, const Sample& b, float w) {
    Sample s;
    s.offset = a.offset + (b.offset - a.offset) * w;
    // A finished blend takes the clip's turn as it is, with no interpolation left to round it.
    s.turn = w >= 1 ? b.turn : slerpClamped(a.turn, b.turn, w);
    s.grow = a.grow + (b.grow - a.grow) * w;
    s.flash = a.flash + (b.flash - a.flash) * w;
    s.fade = a.fade + (b.fade - a.fade) * w;
    return s;
}

} // namespace

const std::vector<std::string>& Animator::clipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Clip& c : kClips)
            n.push_back(c.name);
        return n;
    }();
    return names;
}

// Throws at the first scalar entry that names no clip, giving its line and the known names.
// Entries that are not scalars are passed over here.
std::string Animator::checkStates(const Value& v) {
    if (v.kind != Value::Kind::Map) return ""; // the field's own conversion reports it
    for (auto& [trigger, clipValue] : v.entries) {
        if (clipValue.kind != Value::Kind::Scalar || clipIndex(clipValue.text) >= 0) continue;
        std::string known;
        for (auto& n : clipNames())
            known += (known.empty() ? "" : ", ") + n;
        throw ValueError(clipValue.line, "Animator.states: trigger '" + trigger + "' names no clip '" +
                                             clipValue.text + "' (clips: " + known + ")");
    }
    return "";
}

void Animator::start() {
    if (play.empty()) return;
    // setTrigger sets the start time to now, so the shift has to come after it. The blend runs on
    // the same clock: an offset of 0.5 s also skips the first 0.5 s of the blend.
    setTrigger(play);
    // Copies of one thing need not move in step: the clip starts `offset` seconds in.
    if (clipIndex_ >= 0) startedAt_ -= offset;
}

// The trigger is recorded and its event sent even when no state maps it to a clip; only the clip
// change is skipped.
void Animator::setTrigger(const std::string& name) {
    lastTrigger = name;
    ++triggerCount;
    Context::current().event("anim", gameObject().name + " " + name);
    auto it = states.find(name);
    if (it == states.end()) return;
    int idx = clipIndex(it->second);
    // A trigger for the clip already playing lets it run on instead of starting it over.
    if (idx < 0 || idx == clipIndex_) return;
    clipIndex_ = idx;
    clip = kClips[idx].name;
    clipTime = 0;
    startedAt_ = gametime::now();
    // Starts from what was last applied, even in the middle of another blend, so the object
    // doesn't jump.
    from_ = applied_;
    // A clip that only moves still needs the tints when the blend starts from a coloured sample,
    // which has to fade out.
    if (kClips[idx].colour || hasColour(from_)) collectTints();
}

// Needs a clip to be playing. Speed scales the clip's time but not the blend's, and a blend time
// of 0 gives full weight at once instead of dividing by zero.
Sample Animator::sampleNow() const {
    const Clip& c = kClips[clipIndex_];
    float rate = speed > 0 ? speed : 0;
    Sample target = c.at(clipTime * rate);
    float w = blendTime > 0 ? clamp01(clipTime / blendTime) : 1;
    w = w * w * (3 - 2 * w); // eases in and out of the blend
    return blend(from_, target, w);
}

void Animator::lateUpdate() {
    // With no clip and a resting sample already applied there is nothing to write. After a
    // one-shot ends, one more pass applies the rest sample, and the next frame returns here.
    if (clipIndex_ < 0 && !hasColour(applied_) && applied_.offset == Vec3(0) && applied_.turn == kNoTurn &&
        applied_.grow == 1)
        return;
    Sample s;
    if (clipIndex_ >= 0) {
        clipTime = static_cast<float>(gametime::now() - startedAt_);
        const Clip& c = kClips[clipIndex_];
        float rate = speed > 0 ? speed : 0;
        // A one-shot also waits for its blend: shake at speed 2 is through after 0.2 s, but with a
        // blend time of 0.25 it ends at 0.25 s. At speed 0 it doesn't end.
        if (c.end == End::Once && clipTime * rate >= c.length && clipTime >= blendTime) {
            // A one-shot is over: back to rest.
            clipIndex_ = -1;
            clip.clear();
            clipTime = 0;
        } else {
            s = sampleNow();
        }
    }
    applyPose(s);
    applyColour(s);
    applied_ = s;
}

// The unit handed on is the rect's height for an object with a RectTransform, and 1 for others.
void Animator::applyPose(const Sample& s) {
    float unit = 1;
    if (auto* rect = gameObject().getComponent<RectTransform>()) unit = rect->size.y;
    pose_.lay(transform(), s.offset, s.turn, s.grow, unit);
}

// Takes the images of a UI object's subtree, or the renderers of any other. Known entries are
// kept, since each holds the tint now in its target's colour; a fresh entry would take the tinted
// colour for the base.
void Animator::collectTints() {
    bool ui = gameObject().getComponent<RectTransform>() != nullptr;
    for (GameObject* o : gameObject().subtree()) {
        for (auto& c : o->components()) {
            Tint t;
            if (auto* r = ui ? nullptr : dynamic_cast<Renderer*>(c.get()))
                t.renderer.reset(r);
            else if (auto* img = ui ? dynamic_cast<Image*>(c.get()) : nullptr)
                t.image.reset(img);
            else
                continue;
            bool known = false;
            for (auto& have : tints_)
                known = known || (t.renderer && have.renderer == t.renderer.get()) ||
                        (t.image && have.image == t.image.get());
            if (!known) tints_.push_back(t);
        }
    }
}

void Animator::applyColour(const Sample& s) {
    if (!hasColour(s) && !hasColour(applied_)) return;
    for (Tint& t : tints_) {
        Color* c = nullptr;
        if (Renderer* r = t.renderer.get())
            c = &r->material().color;
        else if (Image* img = t.image.get())
            c = &img->color;
        if (!c) continue;
        // Taking off the tint added last time recovers the base, so a colour change made elsewhere
        // in between is kept. With base 0.2, flash colour 1 and flash 0.5, the channel shows 0.6
        // and 0.4 is remembered.
        Color base = *c - t.applied;
        Color want = base + (flashColor - base) * s.flash;
        want.a *= 1 - s.fade;
        t.applied = want - base;
        *c = base + t.applied;
    }
}

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.module("engine")
        .summary("an animation controller: named triggers play procedural clips (states)")
        .setting("states", &Animator::states)
        .check(&Animator::checkStates)
        .setting("blendTime", &Animator::blendTime)
        .nonNegative()
        .setting("speed", &Animator::speed)
        .nonNegative()
        .setting("flashColor", &Animator::flashColor)
        .setting("play", &Animator::play)
        .setting("offset", &Animator::offset)
        .nonNegative()
        .state("lastTrigger", &Animator::lastTrigger)
        .state("triggerCount", &Animator::triggerCount)
        .state("clip", &Animator::clip)
        .state("clipTime", &Animator::clipTime)
        .op("SetTrigger", &Animator::setTrigger);
}

void registerAnimTypes(Registry& reg) {
    registerType<Animator>(reg);
    registerType<Gait>(reg);
}

} // namespace wf
