// A scene file's text through the loader's parse and check, as `wayfinder check` does:
// parsed against the full component registry, then built once with every template.
#include "fuzz_support.h"

#include "engine/scene/loader.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::registerAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wf;
    ProjectDesc project;
    project.scenes = {"Main"};
    SceneDesc& desc = project.sceneDescs["Main"];
    desc.name = "Main";
    std::vector<LoadFault> faults, notes;
    parseSceneText(fuzz::bytesOf(data, size), "scenes/Main.yaml", desc, faults, &notes);
    if (faults.empty()) checkScenes(project, faults);
    for (auto& f : faults)
        (void)f.text();
    return 0;
}
