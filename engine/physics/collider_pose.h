// Where a collider is in the world and how big, as the physics world and the navigation mesh
// both place it.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

namespace wf {

/// The world pose and extents of a collider: a box's half sizes; a sphere's radius (x); a
/// capsule's radius (x) and the half length of its core segment (y). Scale is taken as the
/// object's lossy scale, a sphere by its largest axis and a capsule's radius by x and z.
struct ColliderPose {
    Vec3 pos{0};
    Quat rot{1, 0, 0, 0};
    Vec3 half{0};
};

inline ColliderPose colliderPose(const Collider& c, const Transform& t) {
    ColliderPose p;
    Vec3 scale = t.lossyScale();
    p.pos = c.center() == Vec3(0) ? t.position() : t.transformPoint(c.center());
    p.rot = t.rotation();
    switch (c.shape()) {
    case Collider::Shape::Box:
        p.half = glm::abs(static_cast<const BoxCollider&>(c).size() * scale) * 0.5f;
        break;
    case Collider::Shape::Sphere:
        p.half = Vec3(static_cast<const SphereCollider&>(c).radius() *
                          std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}),
                      0, 0);
        break;
    case Collider::Shape::Capsule: {
        auto& cap = static_cast<const CapsuleCollider&>(c);
        float r = cap.radius() * std::max(std::abs(scale.x), std::abs(scale.z));
        float h = cap.height() * std::abs(scale.y);
        p.half = Vec3(r, std::max(0.0f, h * 0.5f - r), 0);
        break;
    }
    }
    return p;
}

} // namespace wf
