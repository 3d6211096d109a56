// Reads a project folder (game.yaml and scenes/NAME.yaml) into checked descriptions.
// Every fault of every file is collected, each with its file and line.
#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/scene_desc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wf {

/// Loads and checks the whole project: every scene of the build list is parsed and built
/// once (and every template instantiated once) so that bad references surface now. With
/// checkAssets, every asset file the content names must exist.
bool loadProject(const std::string& dir, ProjectDesc& out, std::vector<LoadFault>& faults, bool checkAssets);

/// The largest content file read (game.yaml, a scene, an input script).
constexpr std::uintmax_t kMaxContentBytes = 64u << 20;

/// Reads a content file whole, after checking that it is a regular file (never a pipe or a
/// device, which could block or never end) of at most kMaxContentBytes, and that its text is
/// UTF-8. False when it cannot: `fault` then says why (its message is empty when the file
/// is missing or cannot be opened, which callers word for themselves).
bool readContentFile(const std::string& path, std::string& text, LoadFault& fault);

/// Parses one scene file's text (for tests and tools); remarks that are not faults go to
/// `notes` when given.
void parseSceneText(const std::string& text, const std::string& file, SceneDesc& out,
                    std::vector<LoadFault>& faults, std::vector<LoadFault>* notes = nullptr);

/// Builds every scene and template of a parsed project once, reporting bad references.
void checkScenes(const ProjectDesc& project, std::vector<LoadFault>& faults);

/// Converts a YAML text into a Value tree (for scripts and tests).
Value parseValueText(const std::string& text, int line);

} // namespace wf
