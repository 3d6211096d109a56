// A character body: keeps its object's collider out of the still world's solids, so that a
// character moved by setting its transform (a walker, a chaser, a tank) cannot pass through
// walls, benches or exhibits.
//
// In every physics step, after the components' physics-step work and the rigid bodies'
// moves (and before the step's trigger contacts are worked out), the body's collider (the
// first enabled solid collider of its own object, else its first enabled trigger) is pushed
// sideways out of every static solid (physics::isStaticSolid) on `solidLayers` that it
// overlaps between the heights `stepHeight` above its bottom and its top. Only the part of
// the move that goes into a solid is taken back (along the contact's normal), so a character
// walking at a wall slides along it; in a corner the walls push in turn until it is clear of
// all. Floors, kerbs and steps lower than `stepHeight` are walked over, never pushed against;
// heights are never changed. The move since the last step is followed in slices shorter than
// half the character's width, so no speed carries it through a thin wall; a move longer than
// `teleportDistance` in one step is a teleport, put out where it lands. A move of the object's
// parent (a platform it rides) is carried along, not followed. A rigid body's velocity is left
// as it is. Triggers neither push nor are pushed: contacts are reported as before.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"
#include "engine/physics/push_out.h"

#include <vector>

namespace wf {

class CharacterBody : public Component {
    WF_COMPONENT(CharacterBody)
  public:
    float stepHeight = 0.3f;
    int solidLayers = -1; // a layer mask: bit i for layer i; all by default
    float teleportDistance = 3.0f;
    int touching = 0; // working state: the solids it was pushed out of in the last step

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    /// Puts the object out of the solids it overlaps (PhysicsWorld::moveCharacters calls it).
    void pushOut(PhysicsWorld& world);

  private:
    Collider* body() const;

    bool followed_ = false; // whether lastLocal_ holds the place after the last step
    const Transform* lastParent_ = nullptr;
    Vec3 lastLocal_{0};
    // Scratch, kept between steps so that a step allocates nothing: the solids near the
    // sweep, their cuts at the character's band, their centres and whether each pushed.
    std::vector<SolidShape> near_;
    std::vector<detail::Outline> outlines_;
    std::vector<detail::Point2> centres_;
    std::vector<char> pushed_;
};

} // namespace wf
