// Model files as `check` and `play` read them: what is drawn, and every kind of file that is
// not, named so that its author knows what to do.
#ifdef WF_DECODES_ASSETS

#include "app/assets/model.h"
#include "app/run.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

namespace wf::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A unit square in the file's XY plane, facing +Z: corners 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1).
const std::vector<float> kSquare = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
// Two triangles that share the diagonal from 0 to 2, both counter-clockwise seen from +Z.
const std::vector<std::uint32_t> kSquareList = {0, 1, 2, 0, 2, 3};

/// A one-mesh glTF file (`model.gltf`, its buffer in `model.bin` beside it) with one
/// primitive of `mode`; `edit` changes its JSON before it is written.
std::string writeGltf(const std::vector<float>& pos, const std::vector<std::uint32_t>& idx, int mode = 4,
                      const std::function<void(json&)>& edit = {}) {
    fs::path dir = tempDir();
    std::ofstream bin(dir / "model.bin", std::ios::binary);
    // Positions come first and indices follow directly, which the two buffer views below rely on.
    // For the square that is 48 bytes and then 24, so the index view starts at 48.
    bin.write(reinterpret_cast<const char*>(pos.data()), static_cast<std::streamsize>(pos.size() * 4));
    bin.write(reinterpret_cast<const char*>(idx.data()), static_cast<std::streamsize>(idx.size() * 4));
    bin.close();
    std::size_t posBytes = pos.size() * 4, idxBytes = idx.size() * 4;
    // nlohmann turns a braced list of pairs that start with a string into an object, so an array
    // holding one object takes one more pair of braces. Component type 5126 is a 32-bit float and
    // 5125 an unsigned 32-bit integer, matching the raw vectors written above.
    json j = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}}}},
        {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"mode", mode}}}}}}},
        {"buffers", {{{"uri", "model.bin"}, {"byteLength", posBytes + idxBytes}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", posBytes}},
          {{"buffer", 0}, {"byteOffset", posBytes}, {"byteLength", idxBytes}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", pos.size() / 3}, {"type", "VEC3"}},
          {{"bufferView", 1}, {"componentType", 5125}, {"count", idx.size()}, {"type", "SCALAR"}}}},
    };
    if (edit) edit(j);
    // The unnamed stream is destroyed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(dir / "model.gltf") << j.dump(1);
    return (dir / "model.gltf").string();
}

/// The triangles of a model's first part, each as its corners' positions from the lowest
/// index on (so that the same triangle, wound the same way, reads the same).
std::vector<std::array<Vec3, 3>> trianglesOf(const assets::ModelData& m) {
    std::vector<std::array<Vec3, 3>> out;
    const auto& mesh = m.parts.at(0).mesh;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::array<std::uint32_t, 3> c = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        // Rotating keeps the winding where sorting would lose it: 2, 0, 1 becomes 0, 1, 2, but 0,
        // 2, 1 stays as it is and compares as different.
        std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
        out.push_back(
            {mesh.vertices[c[0]].position, mesh.vertices[c[1]].position, mesh.vertices[c[2]].position});
    }
    // The order in which the loader emits triangles must not matter, so they are sorted by their
    // nine coordinates. The comparison walks the three corners as one run of floats and needs Vec3
    // to be exactly x, y and z without padding.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(&a[0].x, &a[0].x + 9, &b[0].x, &b[0].x + 9);
    });
    return out;
}

TEST(ModelRead, StripsAndFansAreTheSameTrianglesAsAList) {
    assets::ModelData list, strip, fan;
    std::string error;
    ASSERT_TRUE(assets::loadModel(writeGltf(kSquare, kSquareList, 4), list, error)) << error;
    // Every second triangle of a strip has its winding swapped. 1, 2, 0 reads as 0, 1, 2, and the
    // second triangle, taken as 2, 3, 0, reads as 0, 2, 3; without the swap it would read as 0, 3,
    // 2 and fail.
    ASSERT_TRUE(assets::loadModel(writeGltf(kSquare, {1, 2, 0, 3}, 5), strip, error)) << error;
    // A fan shares its first index, giving 0, 1, 2 and 0, 2, 3.
    ASSERT_TRUE(assets::loadModel(writeGltf(kSquare, {0, 1, 2, 3}, 6), fan, error)) << error;
    // Without this count, three empty results would compare equal and pass.
    ASSERT_EQ(trianglesOf(list).size(), 2u);
    EXPECT_EQ(trianglesOf(strip), trianglesOf(list));
    EXPECT_EQ(trianglesOf(fan), trianglesOf(list));
}

TEST(ModelRead, PointsBesideTrianglesAreLeftOutAndSaidSo) {
    assets::ModelData m;
    std::string error;
    // The copy uses the same accessors and differs only in its mode, 0 for points. The triangles
    // must still load, with the rest reported in a note.
    std::string path = writeGltf(kSquare, kSquareList, 4, [](json& j) {
        auto& prims = j["meshes"][0]["primitives"];
        prims.push_back(prims[0]);
        prims[1]["mode"] = 0;
    });
    ASSERT_TRUE(assets::loadModel(path, m, error)) << error;
    EXPECT_EQ(m.parts.size(), 1u);
    ASSERT_EQ(m.notes.size(), 1u);
    EXPECT_NE(m.notes[0].find("1 of its 2 primitives are points or lines"), std::string::npos) << m.notes[0];
}

struct BadModel {
    const char* name;
    // A function and not a ready path, so the file is written when its test runs and not while the
    // parameters are being set up.
    std::function<std::string()> write; // the file's path
    const char* says;
};

// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const BadModel& c, std::ostream* os) {
    *os << c.name;
}

class BadModels : public testing::TestWithParam<BadModel> {};

// A case passes when loading fails with a one-line error that contains `says`; the rest of the
// wording is free.
TEST_P(BadModels, AreRefusedWithWhatToDo) {
    assets::ModelData m;
    std::string error;
    EXPECT_FALSE(assets::loadModel(GetParam().write(), m, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

std::string edited(const std::function<void(json&)>& edit) {
    return writeGltf(kSquare, kSquareList, 4, edit);
}

const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Each, BadModels,
    testing::Values(
        BadModel{"gltf1_text",
                 [] {
                     return edited([](json& j) {
                         j["asset"]["version"] = "1.0";
                         // In glTF 1.0 meshes is an object keyed by name, not an array.
                         j["meshes"] = {{"box", j["meshes"][0]}};
                     });
                 },
                 "glTF 1.0 is not supported: convert the model to glTF 2.0"},
        BadModel{"gltf1_version_as_a_number",
                 [] { return edited([](json& j) { j["asset"]["version"] = 1; }); },
                 "glTF 1.0 is not supported"},
        BadModel{"gltf1_binary",
                 [] {
                     std::string path = tempDir() + "/old.glb";
                     std::string json = R"({"meshes": {}})";
                     // The version 1 header is five 32-bit words: magic, version, total length,
                     // JSON length and content format, where 0 means JSON. The JSON here has 14
                     // characters, so the total is 34.
                     std::uint32_t head[5] = {0x46546C67, 1, static_cast<std::uint32_t>(20 + json.size()),
                                              static_cast<std::uint32_t>(json.size()), 0};
                     std::ofstream f(path, std::ios::binary);
                     f.write(reinterpret_cast<const char*>(head), sizeof head);
                     f << json;
                     return path;
                 },
                 "glTF 1.0 is not supported"},
        BadModel{"draco",
                 [] {
                     return edited([](json& j) {
                         j["extensionsUsed"] = j["extensionsRequired"] = {"KHR_draco_mesh_compression"};
                         j["accessors"][0].erase("bufferView"); // the data is in the compressed view
                     });
                 },
                 "Draco-compressed (KHR_draco_mesh_compression), which is not supported: export the model "
                 "without Draco compression"},
        BadModel{
            "unknown_needed_extension",
            [] { return edited([](json& j) { j["extensionsRequired"] = {"EXT_meshopt_compression"}; }); },
            "needs the glTF extension EXT_meshopt_compression"},
        BadModel{"only_lines", [] { return writeGltf(kSquare, kSquareList, 1); },
                 "no triangles to draw: point and line primitives are not supported"},
        BadModel{"unknown_mode", [] { return writeGltf(kSquare, kSquareList, 9); }, "mode 9"},
        BadModel{"index_past_the_last_vertex",
                 [] {
                     // The square has vertices 0 to 3, so 4 is the first index out of range.
                     return writeGltf(kSquare, {0, 1, 4});
                 },
                 "an index points past the last vertex"},
        BadModel{"infinite_position",
                 [] {
                     return writeGltf({0, 0, 0, kInf, 0, 0, 1, 1, 0}, {0, 1, 2});
                 },
                 "a vertex position is not a finite number"},
        BadModel{"node_loop",
                 [] {
                     return edited([](json& j) {
                         // Node 0 has child 1, which has child 0 again; a walk from the scene's
                         // root would never end unless the loop is noticed.
                         j["nodes"] = {{{"children", {1}}}, {{"mesh", 0}, {"children", {0}}}};
                     });
                 },
                 "node 0 is its own ancestor"},
        BadModel{"node_with_two_parents",
                 [] {
                     return edited([](json& j) {
                         // Nodes 0 and 1 are both roots and share child 2. There is no loop here,
                         // so a test of ancestors alone would not notice it.
                         j["scenes"][0]["nodes"] = {0, 1};
                         j["nodes"] = {{{"children", {2}}}, {{"children", {2}}}, {{"mesh", 0}}};
                     });
                 },
                 "node 2 is in the node tree twice"},
        BadModel{"missing_buffer",
                 [] {
                     std::string path = writeGltf(kSquare, kSquareList);
                     fs::remove(fs::path(path).parent_path() / "model.bin");
                     return path;
                 },
                 "the file 'model.bin' that it names is missing"},
        BadModel{"no_meshes", [] { return edited([](json& j) { j["nodes"] = {json::object()}; }); },
                 "no triangles to draw"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a model file holds that is not drawn reaches the author through check, as a warning
// with the scene line that names the model.
TEST(ModelRead, CheckWarnsOfWhatIsNotDrawn) {
    std::string model = writeGltf(kSquare, kSquareList, 4, [](json& j) {
        // Unlike Draco, this required extension gives a warning and not a refusal.
        j["extensionsRequired"] = {"KHR_materials_unlit"};
        auto& prims = j["meshes"][0]["primitives"];
        prims.push_back(prims[0]);
        prims[1]["mode"] = 3;
    });
    std::string dir =
        writeProject({{"Main", "objects:\n  - name: A\n    components:\n      - type: Renderer\n"
                               "        mesh: m/model.gltf\n"}});
    // Links the folder and not just the file, so that model.bin is still found beside model.gltf.
    fs::create_directory_symlink(fs::path(model).parent_path(), fs::path(dir) / "m");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = runCheck(dir);
    // Both captures end before the first EXPECT, since a failure message would otherwise go into
    // the captured output.
    std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << err;
    // The mesh entry is on the fifth line of the scene text, hence the 5.
    std::string where = "warning: " + dir + "/scenes/Main.yaml:5: model 'm/model.gltf': ";
    EXPECT_NE(out.find(where + "it asks for the glTF extension KHR_materials_unlit"), std::string::npos)
        << out;
    EXPECT_NE(out.find(where + "1 of its 2 primitives are points or lines"), std::string::npos) << out;
}

} // namespace
} // namespace wf::test

#endif
