/*
 * Decodes the files a project names and keeps each result in a map under its project-relative
 * path, with a null entry for one that failed. preload goes through the project's uses and turns
 * failures into faults; image, model and clip look in the same maps and decode only a path not met
 * before. Paths are resolved against dir_, which preload or setProjectDir must set before a
 * look-up. Clips also need the mixer, which openSound tries to open a single time per store.
 */
#include "app/assets/assets.h"

#include "app/assets/check.h"

#include <filesystem>
#include <iostream>

namespace wf {

// The store lives only for this call, so what it decoded is freed on return and just the faults
// and notes remain.
bool checkAssets(const ProjectDesc& project, std::vector<LoadFault>& faults, std::vector<LoadFault>& notes) {
    assets::AssetStore store(assets::Mixer::Output::Silent);
    return store.preload(project, faults, &notes);
}

namespace assets {

namespace fs = std::filesystem;

namespace {

/// Decodes `path` into `cache` unless it is there already (decoded, or found bad before);
/// false when it was decoded now and failed, with the reason in `error`.
template <class Ptr, class Decode>
bool decodeOnce(std::map<std::string, Ptr>& cache, const std::string& path, std::string& error,
                Decode&& decode) {
    if (cache.count(path)) return true;
    Ptr p = decode(error);
    bool ok = p != nullptr;
    // A failure is stored too, as null, so a bad file is not read again. Later calls for it return
    // true, which is why callers still have to check the pointer.
    cache[path] = std::move(p);
    return ok;
}

const char* kindName(AssetUse::Kind k) {
    switch (k) {
    case AssetUse::Kind::Model:
        return "model";
    case AssetUse::Kind::Texture:
        return "texture";
    case AssetUse::Kind::Sprite:
        return "sprite";
    case AssetUse::Kind::Clip:
        break;
    }
    return "sound clip";
}

} // namespace

std::string AssetStore::fullPath(const std::string& path) const {
    // An absolute `path` replaces dir_ instead of being added to it.
    return (fs::path(dir_) / path).string();
}

bool AssetStore::openSound(std::string& error) {
    if (!soundTried_) {
        // Set before the attempt, so a failed opening is not tried again; its reason stays in
        // soundError_ for later callers.
        soundTried_ = true;
        mixer_.open(output_, soundError_);
    }
    error = soundError_;
    return mixer_.isOpen();
}

std::unique_ptr<ImageData> AssetStore::readImage(const std::string& path, std::string& error) const {
    auto img = std::make_unique<ImageData>();
    // A half-filled picture is dropped: null is how decodeOnce learns of the failure.
    if (!loadImage(fullPath(path), *img, error)) img.reset();
    return img;
}

std::unique_ptr<ModelData> AssetStore::readModel(const std::string& path, std::string& error) const {
    auto m = std::make_unique<ModelData>();
    if (!loadModel(fullPath(path), *m, error)) m.reset();
    return m;
}

bool AssetStore::preload(const ProjectDesc& project, std::vector<LoadFault>& faults,
                         std::vector<LoadFault>* notes) {
    dir_ = project.dir;
    // `faults` may already hold entries from earlier steps; only those added here decide the
    // result.
    std::size_t before = faults.size();
    std::string error;
    // The device is opened even for a project without clips: a missing one is said at once.
    if (output_ == Mixer::Output::Device) openSound(error);
    bool soundSaid = false;
    for (const AssetUse& use : collectAssets(project)) {
        bool ok = true;
        switch (use.kind) {
        case AssetUse::Kind::Model: {
            // Must be asked before decodeOnce adds the entry. A model named by three uses gives
            // its remarks once, at the first of them.
            bool fresh = !models_.count(use.path);
            ok = decodeOnce(models_, use.path, error, [&](std::string& e) { return readModel(use.path, e); });
            if (ok && fresh && notes)
                for (const std::string& n : models_[use.path]->notes)
                    notes->push_back({use.file, use.line, "model '" + use.path + "': " + n});
            break;
        }
        // Both kinds share images_, so a picture used as texture and as sprite is decoded once,
        // and a fault names the kind that came first.
        case AssetUse::Kind::Texture:
        case AssetUse::Kind::Sprite:
            ok = decodeOnce(images_, use.path, error, [&](std::string& e) { return readImage(use.path, e); });
            break;
        case AssetUse::Kind::Clip:
            if (!openSound(error)) {
                // Not even SDL's silent driver: the clips cannot be read here, and play silent.
                if (notes && !soundSaid)
                    notes->push_back({use.file, use.line, "sound clips are not checked: " + error});
                soundSaid = true;
                // `ok` is still true here, so a missing sound output is a remark and not a fault.
                break;
            }
            ok = decodeOnce(clips_, use.path, error,
                            [&](std::string& e) { return mixer_.decode(fullPath(use.path), e); });
            break;
        }
        if (!ok)
            faults.push_back(
                {use.file, use.line,
                 std::string("cannot load ") + kindName(use.kind) + " '" + use.path + "': " + error});
    }
    return faults.size() == before;
}

const ImageData* AssetStore::image(const std::string& path) {
    std::string error;
    if (!decodeOnce(images_, path, error, [&](std::string& e) { return readImage(path, e); }))
        std::cerr << "warning: cannot load picture '" << path << "': " << error << '\n';
    // The store keeps ownership. Entries are not removed or replaced, so the pointer holds as long
    // as the store does.
    return images_[path].get();
}

const ModelData* AssetStore::model(const std::string& path) {
    std::string error;
    if (!decodeOnce(models_, path, error, [&](std::string& e) { return readModel(path, e); }))
        std::cerr << "warning: cannot load model '" << path << "': " << error << '\n';
    return models_[path].get();
}

Mix_Chunk* AssetStore::clip(const std::string& path) {
    std::string error;
    if (!openSound(error)) return nullptr; // silent, as said when it failed
    if (!decodeOnce(clips_, path, error, [&](std::string& e) { return mixer_.decode(fullPath(path), e); }))
        std::cerr << "warning: cannot load sound clip '" << path << "': " << error << '\n';
    return clips_[path].get();
}

} // namespace assets
} // namespace wf
