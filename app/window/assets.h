// The pictures and models that a project's scenes name, decoded once before the window
// opens, so that a file that is missing or does not decode is reported with the scene
// file and line that names it, before anything is drawn.
#pragma once

#include "app/window/image.h"
#include "app/window/model.h"
#include "engine/scene/asset_uses.h"
#include "engine/scene/scene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wf::play {

class AssetStore {
  public:
    /// Decodes every model and picture the project names; faults name the scene file, the
    /// line and the asset. Sound clips are left to the sound output.
    bool preload(const ProjectDesc& project, std::vector<LoadFault>& faults);

    /// A decoded picture or model by its project-relative path; decoded now when a scene
    /// made at run time names one the files did not. Null when it cannot be read (said
    /// once as a warning).
    const ImageData* image(const std::string& path);
    const ModelData* model(const std::string& path);

    void setProjectDir(std::string dir) { dir_ = std::move(dir); }
    std::string fullPath(const std::string& path) const;

  private:
    std::string dir_;
    std::map<std::string, std::unique_ptr<ImageData>> images_;
    std::map<std::string, std::unique_ptr<ModelData>> models_;
};

} // namespace wf::play
