// Horizontal push-out for characters: shapes cut to a band of heights and seen from above,
// as convex outlines rounded by a radius, and the least sideways move that takes one clear of
// another.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/physics.h"

#include <array>
#include <optional>

namespace wf::detail {

using Point2 = glm::dvec2; // (x, z)

/// A convex outline (a point, a segment or a polygon, counter-clockwise) grown by `radius`:
/// a sphere's or an upright capsule's cut is a point with a radius, a box's a polygon.
struct Outline {
    static constexpr int kMax = 32; // a box cut by two planes: 8 corners and 24 edge crossings
    std::array<Point2, kMax> points{};
    int count = 0;
    double radius = 0;
    Point2 lo{0}, hi{0}; // its bounds, the radius included
};

/// A collider's world shape (a ColliderPose) of the given kind.
struct WorldShape {
    Collider::Shape kind = Collider::Shape::Box;
    Vec3 pos{0};
    Quat rot{1, 0, 0, 0};
    Vec3 half{0};
};

/// The part of `s` between the heights `yLo` and `yHi`, seen from above; nothing when `s`
/// lies wholly above or below. (A capsule's cut keeps its whole radius over the band its core
/// reaches, one radius beyond the band included: a little more than exact at its caps.)
std::optional<Outline> cutAt(const WorldShape& s, double yLo, double yHi);

/// The lowest and highest points of `s`.
void heightsOf(const WorldShape& s, double& lo, double& hi);

/// The least move of `mover` that leaves it clear of `solid` (touching at most), or nothing
/// when they do not overlap by more than rounding. `away` is the way to push when the two
/// are centred on one another and no side is nearer (the mover's way back, say).
std::optional<Point2> pushOut(const Outline& mover, const Outline& solid, Point2 away);

/// The outline moved by `d`.
Outline shifted(const Outline& o, Point2 d);

} // namespace wf::detail
