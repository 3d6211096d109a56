// The primitive shapes, built at the sizes of the engine this game comes from (a unit cube, a
// sphere of diameter 1, capsule and cylinder 2 high and 1 across, a 10 x 10 plane facing up,
// a unit quad facing -Z), wound and mapped as every mesh is (app/assets/mesh.h).
#pragma once

#include "app/assets/mesh.h"

#include <array>
#include <string>

namespace wf::play {

/// Segments round the sphere, capsule and cylinder at full detail: about as finely cut as the
/// usual engine's own shapes.
inline constexpr int kRoundSegments = 24;

/// The cuts the round shapes come in, the coarsest first.
inline constexpr std::array<int, 3> kRoundCuts = {12, 16, kRoundSegments};

/// Whether the shape is cut into segments round its axis (and so has coarser forms).
bool isRoundMesh(const std::string& name);

/// The built-in shape; a cube for an unknown name. A round one is cut into `segments` (a
/// multiple of 4) round its axis: fewer for one that covers few pixels.
assets::MeshData primitiveMesh(const std::string& name, int segments = kRoundSegments);

/// The fewest segments of kRoundCuts that shape `mesh` with world transform `transform`, its
/// origin `depth` ahead of the camera, can be cut into with its outline within half a pixel of
/// the true curve; `pixelsPerUnit` is the pixels a unit covers at distance 1 straight ahead.
/// The vertex stage is most of a software renderer's frame, and distant balls and posts are
/// most of the triangles.
int roundSegments(const std::string& mesh, const Mat4& transform, float depth, float pixelsPerUnit);

} // namespace wf::play
