// Content faults: every one named with its file and line, all of a file at once.
#include "engine/scene/asset_uses.h"
#include "engine/scene/loader.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

// Writes a project whose one scene is Main and returns the faults from loading it. The result of
// loadProject is dropped, as callers judge by the faults alone. The final false keeps asset files
// unopened, so a scene may name files that do not exist.
std::vector<LoadFault> faultsOf(const std::string& sceneText, const std::string& gameExtra = "") {
    std::string dir = test::writeProject({{"Main", sceneText}}, gameExtra);
    ProjectDesc p;
    std::vector<LoadFault> faults;
    loadProject(dir, p, faults, false);
    return faults;
}

struct FaultCase {
    const char* what;
    const char* scene;
    int line;
    const char* message; // a part of the message
};

class LoaderFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LoaderFaults, NamesFileLineAndWhatIsWrong) {
    const FaultCase& c = GetParam();
    auto faults = faultsOf(c.scene);
    // Exactly one fault: a single mistake must not set off others further on. The message checks
    // for an empty list because it is built when the count is wrong, and with no faults there
    // would be no faults[0] to print.
    ASSERT_EQ(faults.size(), 1u) << c.what << ": " << (faults.empty() ? "" : faults[0].text());
    // A partial match, so whatever comes before the relative path does not matter.
    EXPECT_NE(faults[0].file.find("scenes/Main.yaml"), std::string::npos);
    EXPECT_EQ(faults[0].line, c.line) << faults[0].text();
    EXPECT_NE(faults[0].message.find(c.message), std::string::npos) << faults[0].text();
}

INSTANTIATE_TEST_SUITE_P(
    Each, LoaderFaults,
    ::testing::Values(
        FaultCase{"parse", "objects:\n  - name: A\n   bad: [1\n", 3, "does not parse"},
        FaultCase{"type", "objects:\n  - name: A\n    components:\n      - type: Nope\n", 4,
                  "unknown component type 'Nope'"},
        FaultCase{
            "field",
            "objects:\n  - name: A\n    components:\n      - type: BoxCollider\n        sise: [1, 1, 1]\n", 5,
            "unknown field 'sise' on BoxCollider"},
        FaultCase{"value",
                  "objects:\n  - name: A\n    components:\n      - type: Camera\n        fieldOfView: wide\n",
                  5, "expected a number"},
        FaultCase{"vector", "objects:\n  - name: A\n    position: [1, 2]\n    rotation: [1, x, 3]\n", 4,
                  "expected a number"},
        FaultCase{
            "reference",
            "objects:\n  - name: A\n    components:\n      - type: VirtualCamera\n        follow: ghost\n", 5,
            "no object with id 'ghost'"},
        FaultCase{"component reference",
                  "objects:\n  - name: A\n  - name: B\n    components:\n      - type: Button\n        "
                  "onClick:\n          - {target: A, component: Animator, call: SetTrigger, arg: x}\n",
                  7, "has no Animator"},
        FaultCase{
            "operation",
            "objects:\n  - name: A\n    components:\n      - type: Animator\n      - type: Button\n        "
            "onClick:\n          - target: A\n            component: Animator\n            call: Dance\n",
            9, "no public operation 'Dance'"},
        FaultCase{"argument",
                  "objects:\n  - name: A\n    components:\n      - type: Animator\n      - type: Button\n    "
                  "    onClick:\n          - {target: A, component: Animator, call: SetTrigger}\n",
                  7, "needs an arg"},
        FaultCase{
            "negative size",
            "objects:\n  - name: A\n    components:\n      - type: BoxCollider\n        size: [1, -2, 1]\n",
            5, "must not be negative"},
        FaultCase{"duplicate id", "objects:\n  - name: A\n  - name: B\n    id: A\n", 4, "duplicate id 'A'"},
        FaultCase{"layer", "objects:\n  - name: A\n    layer: 32\n", 3, "layer must be 0..31"},
        FaultCase{"no name", "objects:\n  - id: a\n", 2, "needs a name"},
        FaultCase{"object key", "objects:\n  - name: A\n    colour: red\n", 3, "unknown object key 'colour'"},
        FaultCase{"template",
                  "objects:\n  - name: A\n    components:\n      - type: Button\n        onClick: 3\n", 5,
                  "expected a list"},
        FaultCase{"material",
                  "objects:\n  - name: A\n    components:\n      - type: Renderer\n        material: wood\n",
                  5, "no material with id 'wood'"}));

// A bad layer must not hide the bad component of the same object, nor may the faults of A hide
// those of B. The faults are checked by index, so they must also come in file order: 3, 5, 7.
TEST(Loader, ReportsEveryFaultOfAFileAtOnce) {
    auto faults = faultsOf("objects:\n  - name: A\n    layer: -1\n    components:\n      - type: Nope\n  - "
                           "name: B\n    active: maybe\n");
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0].line, 3);
    EXPECT_EQ(faults[1].line, 5);
    EXPECT_EQ(faults[2].line, 7);
}

TEST(Loader, ProjectFileFaults) {
    std::string dir = test::tempDir();
    ProjectDesc p;
    std::vector<LoadFault> faults;
    // The directory is empty, so game.yaml is missing: the load fails with one fault that names
    // the file.
    EXPECT_FALSE(loadProject(dir, p, faults, false));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].text().find("game.yaml"), std::string::npos);

    dir = test::writeProject({{"Main", "objects: []\n"}}, "fixedTimestep: -1\nspeed: 3\n");
    // Emptied so that the count below covers this second load alone.
    faults.clear();
    loadProject(dir, p, faults, false);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].line, 2);
    EXPECT_NE(faults[1].message.find("unknown key 'speed'"), std::string::npos);
}

TEST(Loader, MissingSceneFileAndMissingAssets) {
    std::string dir = test::writeProject({{"Main", R"(
objects:
  - name: A
    components:
      - type: AudioSource
        clip: sounds/none.wav
      - type: Renderer
        mesh: models/none.gltf
)"}});
    ProjectDesc p;
    std::vector<LoadFault> faults;
    EXPECT_TRUE(loadProject(dir, p, faults, false)); // run opens no asset file
    EXPECT_FALSE(loadProject(dir, p, faults, true)); // check and play do
    // One fault for each missing file, so the first one does not end the search.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].line, 6);
    EXPECT_EQ(faults[1].line, 8);
}

TEST(Loader, ReferencesResolveAcrossTheWholeFileAndInsideTemplates) {
    // The first camera follows an object declared after it, so ids cannot be resolved while
    // reading from top to bottom. Inside the template, "inner" is a child of the template itself
    // and "later" is an object of the scene; both must be found.
    test::TestGame g({{"Main", R"(
objects:
  - name: Rig
    components:
      - type: VirtualCamera
        follow: later
  - name: Later
    id: later
templates:
  - name: Shot
    id: shot
    components:
      - type: VirtualCamera
        follow: inner
        lookAt: later
    children:
      - name: Inner
        id: inner
)"}});
    ASSERT_TRUE(g.ok()) << g.faults()[0].text();
}

} // namespace
} // namespace wf

namespace wf {
namespace {
// A field that holds working state is neither applied silently nor treated as an error: the load
// still succeeds, and the remark goes to the project's notes instead of the faults.
TEST(Loader, WorkingStateInAFileIsIgnoredWithARemark) {
    std::string dir = test::writeProject(
        {{"Main",
          "objects:\n  - name: A\n    components:\n      - type: AudioSource\n        isPlaying: true\n"}});
    ProjectDesc p;
    std::vector<LoadFault> faults;
    EXPECT_TRUE(loadProject(dir, p, faults, false));
    ASSERT_EQ(p.notes.size(), 1u);
    EXPECT_EQ(p.notes[0].line, 5);
    EXPECT_NE(p.notes[0].message.find("working state"), std::string::npos);
}

TEST(AssetUses, EveryAssetOfScenesTemplatesAndMaterialsWithItsLine) {
    const char* scene = R"(objects:
  - name: Speaker
    components:
      - type: AudioSource
        clip: sounds/hello.wav
templates:
  - name: Ship
    components:
      - type: Renderer
        mesh: models/ship.glb
materials:
  - id: wood
    texture: textures/wood.png
)";
    ProjectDesc project;
    std::vector<LoadFault> faults;
    // Loaded without opening assets, so the sound, model and texture named above need not exist.
    ASSERT_TRUE(loadProject(test::writeProject({{"Main", scene}}), project, faults, false));
    std::vector<AssetUse> uses = collectAssets(project);
    // Assets come in the order of the text here: scene object, template, material. The checks
    // below rely on it by index.
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].kind, AssetUse::Kind::Clip);
    EXPECT_EQ(uses[0].path, "sounds/hello.wav");
    EXPECT_EQ(uses[0].line, 5);
    EXPECT_EQ(uses[1].kind, AssetUse::Kind::Model);
    EXPECT_EQ(uses[1].line, 10);
    EXPECT_EQ(uses[2].kind, AssetUse::Kind::Texture);
    // For a texture the line is that of the material's entry, "- id: wood" on 12, not of the
    // texture key on 13. The clip and the model are reported on the line of their own key.
    EXPECT_EQ(uses[2].line, 12);
}

} // namespace
} // namespace wf
