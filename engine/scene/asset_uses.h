// The asset files that content names: models, textures, sprites and sound clips, each with
// the scene file and line that names it. The loader checks that they exist; `check` and
// `play` decode them.
#pragma once

#include "engine/scene/scene_desc.h"

#include <string>
#include <vector>

namespace wf {

struct AssetUse {
    enum class Kind { Model, Texture, Sprite, Clip };
    Kind kind;
    std::string path; // relative to the project folder, as written
    std::string file; // the scene file that names it
    int line = 0;
};

/// Whether a Renderer's mesh names a built-in shape (cube, sphere, capsule, cylinder, plane,
/// quad) rather than a model file.
bool isPrimitiveMesh(const std::string& name);

/// Every asset one scene names: its objects', then its templates', then its materials'.
void collectAssets(const SceneDesc& scene, std::vector<AssetUse>& out);
/// Every asset of the scenes of the build list, in build-list order.
std::vector<AssetUse> collectAssets(const ProjectDesc& project);

} // namespace wf
