// Reads a project folder (game.yaml and scenes/NAME.yaml) into checked descriptions.
// Every fault of every file is collected, each with its file and line.
#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/scene_desc.h"

#include <string>
#include <vector>

namespace wf {

/// Loads and checks the whole project: every scene of the build list is parsed and built
/// once (and every template instantiated once) so that bad references surface now. With
/// checkAssets, every asset file the content names must exist.
bool loadProject(const std::string& dir, ProjectDesc& out, std::vector<LoadFault>& faults, bool checkAssets);

/// Parses one scene file's text (for tests and tools); remarks that are not faults go to
/// `notes` when given.
void parseSceneText(const std::string& text, const std::string& file, SceneDesc& out,
                    std::vector<LoadFault>& faults, std::vector<LoadFault>* notes = nullptr);

/// Builds every scene and template of a parsed project once, reporting bad references.
void checkScenes(const ProjectDesc& project, std::vector<LoadFault>& faults);

/// Converts a YAML text into a Value tree (for scripts and tests).
Value parseValueText(const std::string& text, int line);

} // namespace wf
