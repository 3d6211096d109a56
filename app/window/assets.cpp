/*
 * Turns asset paths into decoded pictures and models, and keeps each result in a map keyed by the
 * path as given. preload fills the maps in advance and reports failures as faults; image and model
 * look there first and decode on a miss, warning on stderr. A null entry means the path was tried
 * and failed. preload also sets the directory that paths resolve against, so lookups made without
 * it need setProjectDir first.
 */
#include "app/window/assets.h"

#include <filesystem>
#include <iostream>

namespace wf::play {

namespace fs = std::filesystem;

std::string AssetStore::fullPath(const std::string& path) const {
    return (fs::path(dir_) / path).string();
}

bool AssetStore::preload(const ProjectDesc& project, std::vector<LoadFault>& faults) {
    dir_ = project.dir;
    std::size_t before = faults.size();
    for (const AssetUse& use : collectAssets(project)) {
        std::string error;
        if (use.kind == AssetUse::Kind::Model) {
            if (models_.count(use.path)) continue;
            auto m = std::make_unique<ModelData>();
            if (!loadModel(fullPath(use.path), *m, error)) {
                faults.push_back({use.file, use.line, "cannot load model '" + use.path + "': " + error});
                // The null entry marks the path as tried: a second use adds no second fault, and
                // model() returns null without decoding again.
                models_[use.path] = nullptr;
                continue;
            }
            models_[use.path] = std::move(m);
        } else if (use.kind == AssetUse::Kind::Texture || use.kind == AssetUse::Kind::Sprite) {
            if (images_.count(use.path)) continue;
            auto img = std::make_unique<ImageData>();
            if (!loadImage(fullPath(use.path), *img, error)) {
                const char* what = use.kind == AssetUse::Kind::Texture ? "texture" : "sprite";
                faults.push_back({use.file, use.line,
                                  std::string("cannot load ") + what + " '" + use.path + "': " + error});
                images_[use.path] = nullptr;
                continue;
            }
            images_[use.path] = std::move(img);
        }
    }
    // Faults already listed on entry do not count: with 2 before and 2 after, the result is true.
    return faults.size() == before;
}

const ImageData* AssetStore::image(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second.get();
    auto img = std::make_unique<ImageData>();
    std::string error;
    if (!loadImage(fullPath(path), *img, error)) {
        std::cerr << "warning: cannot load picture '" << path << "': " << error << '\n';
        img.reset();
    }
    // Entries are never replaced or erased, so the returned pointer lasts as long as the store.
    return (images_[path] = std::move(img)).get();
}

const ModelData* AssetStore::model(const std::string& path) {
    auto it = models_.find(path);
    if (it != models_.end()) return it->second.get();
    auto m = std::make_unique<ModelData>();
    std::string error;
    if (!loadModel(fullPath(path), *m, error)) {
        std::cerr << "warning: cannot load model '" << path << "': " << error << '\n';
        m.reset();
    }
    return (models_[path] = std::move(m)).get();
}

} // namespace wf::play
