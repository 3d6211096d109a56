// A character's gait, driven by how fast its object moves over the ground: while it walks,
// its `body` (a model under the character, so that its colliders stay put) lifts at every
// step and sways from side to side, and a footstep clip plays at each step; while it stands,
// the body breathes (a slow swell). The speed is measured, whatever moves the object (the
// player's controls, a navigation agent, a chaser), so every mover gets the same walk.
//
//   setting       default  meaning
//   body          own      the object that bobs and sways (a layer over its pose, as clips are)
//   stride        1.4      metres a step
//   bob           0.08     lift at the middle of each step
//   sway          5        degrees of roll either way, one side a step
//   walkSpeed     0.5      metres a second from which it walks rather than stands
//   breath        0.02     scale swell while standing
//   breathTime    3.5      seconds a breath
//   steps         []       footstep clips, played in turn, one a step (traced `audio: OBJECT CLIP`)
//   stepVolume    1
//
// A jump of more than 5 strides in one frame (a teleport) is no walk. Paused, nothing moves.
#pragma once

#include "engine/anim/pose_layer.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <vector>

namespace wf {

class Gait : public Component {
    WF_COMPONENT(Gait)
  public:
    Ref<GameObject> body;
    float stride = 1.4f;
    float bob = 0.08f;
    float sway = 5;
    float walkSpeed = 0.5f;
    float breath = 0.02f;
    float breathTime = 3.5f;
    std::vector<AudioClip> steps;
    float stepVolume = 1;

    /// Ground speed (metres a second, smoothed) and how far into walking it is (0 stands, 1 walks).
    float speed = 0;
    float walking = 0;
    int stepCount = 0;

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

  private:
    Transform& bodyTransform();
    Vec3 last_{0};
    double phase_ = 0; // steps taken, fractional
    PoseLayer pose_;
};

} // namespace wf
