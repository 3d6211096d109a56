// What `check` learns of a project's asset files: it decodes every one as `play` does.
#pragma once

#include "engine/scene/scene_desc.h"

#include <vector>

namespace wf {

/// Decodes every model, picture and sound clip the project names, as `play` would before
/// its window opens, and reports each that does not decode; remarks go to `notes`. Builds
/// without the decoders (no SDL_mixer, tinygltf or stb) only know that the files exist.
bool checkAssets(const ProjectDesc& project, std::vector<LoadFault>& faults, std::vector<LoadFault>& notes);

} // namespace wf
