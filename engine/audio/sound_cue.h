// Sound cues: a clip played once when something happens to the cue's object, for the sounds
// that no component plays itself (a coin taken, a panel shown, a button pressed).
//
//   on        the clip plays
//   start     when the object starts (a shot as its bullet is made)
//   enable    when the object becomes active again after the scene loaded (a panel shown,
//             an exit that opens); not for objects that start active
//   touch     when a collider enters the object's trigger volume, or the object's collider
//             enters one, and that collider's object carries one of `tags` (any, when none)
//   press     when the pointer presses the object (a button, a tap target)
//
// Each play is traced as `audio: OBJECT CLIP`, like an audio source's one-shot, and plays to
// its end even when the object goes; `cooldown` keeps a cue from playing again sooner.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>
#include <vector>

namespace wf {

class SoundCue : public Component {
    WF_COMPONENT(SoundCue)
  public:
    AudioClip clip;
    std::string on = "start";
    std::vector<std::string> tags;
    float volume = 1;
    float cooldown = 0; // game seconds

    /// Plays the clip now (subject to the cooldown); an operation for buttons and scripts.
    void play();

    void awake() override { awake_ = true; }
    void start() override;
    void onEnable() override;
    void onTriggerEnter(Collider& other) override;
    void onPointerDown() override;

    /// "" when a file's `on` value names an occasion above, else what is wrong.
    static std::string checkOn(const Value& v);

  private:
    bool awake_ = false;
    double lastAt_ = -1e9;
    int plays_ = 0;
};

} // namespace wf
