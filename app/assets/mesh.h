// Triangle meshes in memory, as models are read and as the built-in shapes are made.
//
// Front faces wind clockwise seen from outside (cross(b - a, c - a) points outward), which is
// what a left-handed world seen through its camera needs. Texture coordinates have t = 0 at
// the top row of the picture.
#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace wf::assets {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

} // namespace wf::assets
