// The project file game.yaml through loadProject, the reader `wayfinder` starts with. The
// reader takes a folder, so each input is written as the game.yaml of a scratch project
// that has two small scenes beside it.
#include "fuzz_support.h"

#include "engine/scene/loader.h"

#include <filesystem>
#include <vector>

namespace {
std::string projectDir() {
    namespace fs = std::filesystem;
    std::string dir = (fs::path(wf::fuzz::scratchDir()) / "project").string();
    fs::create_directories(fs::path(dir) / "scenes");
    wf::fuzz::writeFile(dir + "/scenes/Main.yaml", "objects:\n  - name: A\n    position: [0, 1, 0]\n");
    wf::fuzz::writeFile(dir + "/scenes/Other.yaml", "objects: []\n");
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::registerAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = projectDir();
    wf::fuzz::writeFile(dir + "/game.yaml", wf::fuzz::bytesOf(data, size));
    wf::ProjectDesc project;
    std::vector<wf::LoadFault> faults;
    wf::loadProject(dir, project, faults, true);
    for (auto& f : faults)
        (void)f.text();
    return 0;
}
