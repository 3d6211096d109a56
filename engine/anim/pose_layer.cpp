/*
 * Swaps one offset for the next on a transform, using the remembered move, turn and scale factor
 * to undo the last call.
 */
#include "engine/anim/pose_layer.h"

#include "engine/core/object.h"

namespace wf {

void PoseLayer::lay(Transform& tr, const Vec3& offset, const Quat& turn, float grow, float unit) {
    const Quat none{1, 0, 0, 0};
    // A channel neutral both before and now is not written at all.
    bool turned = turn_ != none || turn != none;
    bool moved = laidOffset_ != Vec3(0) || offset != Vec3(0);
    bool grown = grow_ != 1 || grow != 1;
    // The rotation without last frame's turn: what the other components left.
    Quat base = turned ? glm::normalize(tr.localRotation() * glm::conjugate(turn_)) : tr.localRotation();
    if (turned) tr.setLocalRotation(turn == none ? base : glm::normalize(base * turn));
    if (moved) {
        // Turned by base, not by the new turn, so a roll does not tilt the move. The rotated
        // result is kept because base may differ by the next call.
        Vec3 laid = base * (offset * unit);
        tr.setLocalPosition(tr.localPosition() - laidOffset_ + laid);
        laidOffset_ = laid;
    }
    if (grown && grow_ > 0) tr.setLocalScale(tr.localScale() / grow_ * grow);
    turn_ = turn;
    grow_ = grow;
}

} // namespace wf
