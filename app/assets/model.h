// glTF model files (.gltf with its buffers, or .glb), read into meshes in the engine's
// left-handed world: the file's right-handed +Z-forward frame is mirrored in X, so a model
// that faces +Z in the file faces +Z in the scene. Node transforms are baked in.
#pragma once

#include "app/assets/image.h"
#include "app/assets/mesh.h"

#include <string>
#include <vector>

namespace wf::assets {

struct ModelPart {
    MeshData mesh;
    Color baseColor{1, 1, 1, 1};
    int image = -1; // index into ModelData::images, or none
    bool doubleSided = false;
};

struct ModelData {
    std::vector<ModelPart> parts;
    std::vector<ImageData> images;
    /// What of the file is not drawn, said to the author (not a fault).
    std::vector<std::string> notes;
};

/// Reads a model file; on failure `error` says why (a missing buffer file, a bad accessor ...).
bool loadModel(const std::string& path, ModelData& out, std::string& error);

} // namespace wf::assets
