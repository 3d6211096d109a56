// Inputs found by the fuzz targets (tests/fuzz) that once crashed the loader: each must now
// end in faults that name the file and line.
#include "engine/scene/loader.h"
#include "support/fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace wf {
namespace {

namespace fs = std::filesystem;

std::vector<LoadFault> loadGameFile(const std::string& gameYaml) {
    fs::path dir = test::tempDir();
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "game.yaml") << gameYaml;
    ProjectDesc p;
    std::vector<LoadFault> faults;
    loadProject(dir.string(), p, faults, false);
    return faults;
}

bool hasFault(const std::vector<LoadFault>& faults, int line, const std::string& part) {
    for (auto& f : faults)
        if (f.line == line && f.message.find(part) != std::string::npos) return true;
    return false;
}

// The build list given twice, the first time not as a list: the scenes of the second key
// were looked up in the first key's (empty) list to name their line.
TEST(LoaderFuzzRegressions, ScenesKeyGivenTwiceNamesEachMissingSceneByItsOwnLine) {
    auto faults = loadGameFile("scenes: oops\ntitle: T\nscenes: [Missing, Gone]\n");
    EXPECT_TRUE(hasFault(faults, 1, "scenes must be a non-empty list")) << faults.size();
    EXPECT_TRUE(hasFault(faults, 3, "scene 'Missing' has no file"));
    EXPECT_TRUE(hasFault(faults, 3, "scene 'Gone' has no file"));
}

// A plain scalar with a NUL byte inside read as the number before the NUL.
TEST(LoaderFuzzRegressions, ANumberIsTheWholeTextNotThePartBeforeANulByte) {
    for (const std::string& text : {std::string("7\0x", 3), std::string("1.5\0", 4)}) {
        Value v = Value::scalar(text, 4);
        EXPECT_THROW(valueToInt(v), ValueError);
        EXPECT_THROW(valueToFloat(v), ValueError);
    }
    EXPECT_EQ(valueToInt(Value::scalar("7")), 7);
}

// A byte order mark inside a scene file: one reader skipped it, another read a key with the
// mark in front of it, which no editor shows. It is a fault of its own.
TEST(LoaderFuzzRegressions, AByteOrderMarkInsideTheTextIsAFault) {
    SceneDesc d;
    std::vector<LoadFault> faults;
    parseSceneText("objects:\n  - name: A\n\xEF\xBB\xBFtemplates: []\n", "Main.yaml", d, faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].line, 3);
    EXPECT_NE(faults[0].message.find("byte order mark"), std::string::npos) << faults[0].text();
}

} // namespace
} // namespace wf
