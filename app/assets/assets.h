// The models, pictures and sound clips that a project's scenes name, decoded once before
// anything runs, so that a file that is missing or does not decode is reported with the
// scene file and line that names it. `play` draws and plays what this decodes; `check` runs
// the same decoding and keeps only the faults.
#pragma once

#include "app/assets/image.h"
#include "app/assets/mixer.h"
#include "app/assets/model.h"
#include "engine/scene/asset_uses.h"
#include "engine/scene/scene_desc.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wf::assets {

class AssetStore {
  public:
    /// `sound`: where the clips will play (the sound device, or nowhere: only read).
    explicit AssetStore(Mixer::Output sound = Mixer::Output::Silent) : output_(sound) {}

    /// Decodes every model, picture and sound clip the project names; faults name the scene
    /// file, the line and the asset. Remarks that are not faults (parts of a model that are
    /// not drawn) go to `notes` when given.
    bool preload(const ProjectDesc& project, std::vector<LoadFault>& faults,
                 std::vector<LoadFault>* notes = nullptr);

    /// A decoded asset by its project-relative path; decoded now when a scene made at run
    /// time names one the files did not. Null when it cannot be read (said once as a warning).
    const ImageData* image(const std::string& path);
    const ModelData* model(const std::string& path);
    Mix_Chunk* clip(const std::string& path);

    void setProjectDir(std::string dir) { dir_ = std::move(dir); }
    std::string fullPath(const std::string& path) const;

  private:
    bool openSound(std::string& error);
    std::unique_ptr<ImageData> readImage(const std::string& path, std::string& error) const;
    std::unique_ptr<ModelData> readModel(const std::string& path, std::string& error) const;

    Mixer::Output output_;
    Mixer mixer_; // before the clips: they are freed first
    bool soundTried_ = false;
    std::string soundError_;
    std::string dir_;
    std::map<std::string, std::unique_ptr<ImageData>> images_;
    std::map<std::string, std::unique_ptr<ModelData>> models_;
    std::map<std::string, Clip> clips_;
};

} // namespace wf::assets
