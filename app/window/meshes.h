// The primitive shapes, built at the sizes of the engine this game comes from (a unit cube, a
// sphere of diameter 1, capsule and cylinder 2 high and 1 across, a 10 x 10 plane facing up,
// a unit quad facing -Z), wound and mapped as every mesh is (app/assets/mesh.h).
#pragma once

#include "app/assets/mesh.h"

#include <string>

namespace wf::play {

/// The built-in shape; a cube for an unknown name.
assets::MeshData primitiveMesh(const std::string& name);

} // namespace wf::play
