// Triangle meshes in memory: the primitive shapes, built at the sizes of the engine this game
// comes from (a unit cube, a sphere of diameter 1, capsule and cylinder 2 high and 1 across,
// a 10 x 10 plane facing up, a unit quad facing -Z).
//
// Front faces wind clockwise seen from outside (cross(b - a, c - a) points outward), which is
// what a left-handed world seen through its camera needs. Texture coordinates have t = 0 at
// the top row of the picture.
#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wf::play {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The built-in shape; a cube for an unknown name.
MeshData primitiveMesh(const std::string& name);

} // namespace wf::play
