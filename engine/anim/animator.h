// Animation controllers: named triggers, traced as `anim: OBJECT TRIGGER`, that play
// procedural clips on the object.
//
// `states` maps trigger names to clips from the library below. A trigger starts its clip,
// blended in over `blendTime` from wherever the pose is; a trigger naming the clip that is
// already playing lets it run on (the game fires some triggers every frame while a
// condition holds); a trigger with no clip is only recorded.
//
//   clip    drives                          length (at speed 1)     ends
//   pulse   scale x (1 +- 0.12)             0.8 s a beat            loops until replaced
//   bob     position +- 0.15 along own up   1 s a swing             loops until replaced
//   spin    rotation about own up, 180°/s   -                       loops until replaced
//   shake   position +- 0.08 along own      0.4 s, dying away       back to rest
//           right, 10 times a second
//   fall    rotation about own right, 0     0.6 s, speeding up      holds, lying forward
//           to 90° (falls over forward)
//   topple  rotation about own forward, 0   0.6 s, speeding up      holds, lying on its side
//           to 90° (falls over sideways; the heading and the forward axis stay level)
//   fade    colour alpha to 0               1 s                     holds, invisible
//   flash   colour to `flashColor` and      0.3 s                   back to rest
//           back
//   glint   colour toward `flashColor` in   0.3 s every 1.6 s       loops until replaced
//           a quick gleam
//   idle    nothing: blends back to rest    -                       stays at rest
//
// `play` names a trigger fired at start, `offset` how far into its clip that one starts.
//
// Positions of a UI object (screen pixels) move by the amounts above times its rectangle's
// height. Colour clips tint the own material copy of every Renderer on the object and its
// children, or every UI Image there when the object is a UI element.
//
// A clip is an additive layer: each frame, after the frame's other work, the animator takes
// back the offset it applied the frame before and applies the new one, so whatever other
// components did to the pose in between is kept. (A component that sets the pose outright
// every frame, such as a look-at, overrides that channel: the clip then shows only as its
// change from one frame to the next, and nothing builds up.)
#pragma once

#include "engine/anim/pose_layer.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <map>
#include <string>
#include <vector>

namespace wf {

class Renderer;
class Image;

class Animator : public Component {
    WF_COMPONENT(Animator)
  public:
    void setTrigger(const std::string& name);
    /// The last trigger fired (the window may pose the model by it).
    std::string lastTrigger;
    int triggerCount = 0;

    /// Trigger name -> clip name.
    std::map<std::string, std::string> states;
    /// Seconds over which a new clip takes over from the pose it finds.
    float blendTime = 0.15f;
    /// Rate of every clip: 2 plays them twice as fast.
    float speed = 1;
    /// The colour a flash goes to.
    Color flashColor{1, 1, 1, 1};
    /// A trigger fired at start ("" none): a clip that plays from the outset (a glint, a pulse).
    std::string play;
    /// Seconds into its clip at which that first clip starts.
    float offset = 0;

    /// The clip playing or holding its end pose ("" at rest) and the game time since it started.
    std::string clip;
    float clipTime = 0;

    /// The clip names a scene may use in `states`.
    static const std::vector<std::string>& clipNames();
    /// "" when every clip named in a file's `states` value is known, else what is wrong.
    static std::string checkStates(const Value& v);

    void start() override;
    void lateUpdate() override;

    /// One frame's offset from the rest pose.
    struct Sample {
        Vec3 offset{0};        // in the object's own axes
        Quat turn{1, 0, 0, 0}; // after the object's own rotation
        float grow = 1;        // uniform scale factor
        float flash = 0;       // 0..1 toward flashColor
        float fade = 0;        // 0..1 of the alpha taken away
    };

  private:
    struct Tint {
        Ref<Renderer> renderer;
        Ref<Image> image;
        Color applied{0};
    };
    Sample sampleNow() const;
    void applyPose(const Sample& s);
    void applyColour(const Sample& s);
    void collectTints();

    int clipIndex_ = -1; // into the clip table; -1 at rest
    double startedAt_ = 0;
    Sample from_;    // the pose when the clip started
    Sample applied_; // what the last frame applied
    PoseLayer pose_;
    std::vector<Tint> tints_;
};

/// Registers the anim service's component types.
void registerAnimTypes(Registry& reg);

} // namespace wf
