// Model files and the other assets a project names: read into the scene's frame, and every
// bad one reported with the scene file and line that names it.
#ifdef WF_HAS_WINDOW

#include "app/assets/model.h"
#include "app/run.h"
#include "engine/scene/loader.h"
#include "window_support.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace wf::test {
namespace {

namespace fs = std::filesystem;

/// A glTF quad 1 x 1 right of its origin (x 0..1), facing +Z, red; with its buffer beside it.
void writeQuadModel(const std::string& dir, bool withBuffer = true) {
    // An output stream creates the file but not its folder, so the folder comes first.
    fs::create_directories(fs::path(dir) / "models");
    // Four corners, then their normals, of three floats each: 48 bytes per array. The indices add
    // 12, which makes the 108 bytes the JSON below declares.
    const float pos[] = {0, -0.5f, 0, 1, -0.5f, 0, 1, 0.5f, 0, 0, 0.5f, 0};
    const float nrm[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    // Both triangles run counter-clockwise seen from +Z, which is the front of a face in glTF.
    const std::uint16_t idx[] = {0, 1, 2, 0, 2, 3};
    // Without the buffer, the model file is still written and names a quad.bin that isn't there.
    if (withBuffer) {
        std::ofstream bin(fs::path(dir) / "models/quad.bin", std::ios::binary);
        // The order of these writes fixes the byte offsets 0, 48 and 96 in the buffer views below;
        // change an array and the offsets, lengths and counts must follow.
        bin.write(reinterpret_cast<const char*>(pos), sizeof pos);
        bin.write(reinterpret_cast<const char*>(nrm), sizeof nrm);
        bin.write(reinterpret_cast<const char*>(idx), sizeof idx);
    }
    std::ofstream(fs::path(dir) / "models/quad.gltf") << R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "buffers": [{"uri": "quad.bin", "byteLength": 108}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 48},
    {"buffer": 0, "byteOffset": 48, "byteLength": 48},
    {"buffer": 0, "byteOffset": 96, "byteLength": 12}
  ],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [0, -0.5, 0], "max": [1, 0.5, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5123, "count": 6, "type": "SCALAR"}
  ]
})";
}

// Mirroring one axis also turns the winding round, so the loader has to reverse each triangle as
// well as negate x. The file's first triangle becomes (0, -0.5), (-1, -0.5), (-1, 0.5); in that
// order its cross product points to -Z, and swapping two corners brings it back to +Z, in line
// with the normals.
TEST(WindowModel, GltfIsMirroredIntoTheLeftHandedWorldAndStillFacesForward) {
    std::string dir = tempDir();
    writeQuadModel(dir);
    assets::ModelData m;
    std::string error;
    ASSERT_TRUE(assets::loadModel(dir + "/models/quad.gltf", m, error)) << error;
    // Stops here when the count is wrong, since the next line takes the first part.
    ASSERT_EQ(m.parts.size(), 1u);
    const assets::ModelPart& p = m.parts[0];
    EXPECT_EQ(p.baseColor, Color(1, 0, 0, 1));
    ASSERT_EQ(p.mesh.vertices.size(), 4u);
    for (const assets::Vertex& v : p.mesh.vertices) {
        // The file's right (+X) is the scene's left: a model keeps its own left and right.
        EXPECT_LE(v.position.x, 0.0f);
        // The file's x of 0 to 1 becomes 0 to -1.
        EXPECT_GE(v.position.x, -1.0f);
        EXPECT_EQ(v.normal, Vec3(0, 0, 1));
    }
    ASSERT_EQ(p.mesh.indices.size(), 6u);
    // The bound of 6 relies on the index count asserted just above.
    for (std::size_t t = 0; t < 6; t += 3) {
        const Vec3& a = p.mesh.vertices[p.mesh.indices[t]].position;
        const Vec3& b = p.mesh.vertices[p.mesh.indices[t + 1]].position;
        const Vec3& c = p.mesh.vertices[p.mesh.indices[t + 2]].position;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), Vec3(0, 0, 1)), 0.0f);
    }
}

// The camera stands at z = 3 and is turned half round to look at the model's +Z face. The material
// names no colour, so the red expected on the screen has to come from the model's own base colour.
// Other tests search this text for the mesh's path and for the camera's position and rotation, so
// keep the first match of each where it is.
const char* kModelScene = R"(objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, 3]
    rotation: [0, 180, 0]
    components:
      - type: Camera
        backgroundColor: [0, 0, 1, 1]
  - name: Sign
    components:
      - type: Renderer
        mesh: models/quad.gltf
        material: flat
materials:
  - id: flat
    shader: unlit
)";

TEST(WindowModel, ModelIsDrawnFacingTheCameraInFrontOfIt) {
    std::string dir = writeProject({{"Main", kModelScene}}, "screen: [320, 240]");
    writeQuadModel(dir);
    PlayOptions o = session(dir, 2);
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // Looking along -Z the camera's right is the scene's -X, where the quad is.
    EXPECT_TRUE(near(pixelAt(r.shot, 200, 120), Color(1, 0, 0, 1)));
    // The same distance left of the middle there is no quad, just the blue background; an
    // unmirrored model would show here instead.
    EXPECT_TRUE(near(pixelAt(r.shot, 120, 120), Color(0, 0, 1, 1)));
}

// Moves the camera behind the model, looking along +Z, where its right is the scene's +X.
TEST(WindowModel, BackOfASingleSidedModelIsNotDrawn) {
    std::string scene = kModelScene;
    // The counts 9 and 11 are the lengths of the texts replaced and must change with them. If a
    // text is no longer in the scene, `find` gives npos and `replace` throws.
    scene.replace(scene.find("[0, 0, 3]"), 9, "[0, 0, -3]");
    scene.replace(scene.find("[0, 180, 0]"), 11, "[0, 0, 0]");
    std::string dir = writeProject({{"Main", scene}}, "screen: [320, 240]");
    writeQuadModel(dir);
    PlayOptions o = session(dir, 1);
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // The quad lies left of the middle from this side, so this is the pixel its back would cover.
    // The other one guards against a model drawn unmirrored.
    EXPECT_TRUE(near(pixelAt(r.shot, 120, 120), Color(0, 0, 1, 1)));
    EXPECT_TRUE(near(pixelAt(r.shot, 200, 120), Color(0, 0, 1, 1)));
}

// Lines count from 1, and the first occurrence decides: the mesh path in kModelScene has 11 line
// breaks before it, so the answer is 12. The text sought must occur in the scene.
int lineOf(const std::string& text, const std::string& what) {
    int line = 1;
    for (std::size_t i = 0; i < text.find(what); ++i)
        line += text[i] == '\n';
    return line;
}

// Each case breaks one asset: play refuses to start and names the file and line, and check
// says the same lines, having decoded the assets the same way.
struct BadAsset {
    const char* name;
    const char* scene;
    const char* naming; // the text on the line at fault (a material, for its texture)
    // A part of the error message, found anywhere in play's error output.
    const char* says;
    // Puts the broken file in place once the project exists; null leaves the asset missing. A
    // plain function pointer, so the lambdas given here can't capture anything.
    void (*prepare)(const std::string& dir);
};

// The fault is expected at the material's line, 11, not at the texture's line below it. Searching
// for "id: wood" skips the earlier "material: wood".
const char* kTextured = R"(objects:
  - name: Camera
    tag: MainCamera
    components:
      - type: Camera
  - name: Box
    components:
      - type: Renderer
        material: wood
materials:
  - id: wood
    texture: textures/wood.png
)";

// Here the component names the file itself, so the fault belongs to the sprite's own line, 6.
const char* kSprite = R"(objects:
  - name: Icon
    components:
      - type: RectTransform
      - type: Image
        sprite: ui/icon.png
)";

const char* kSpeaker = R"(objects:
  - name: Speaker
    components:
      - type: AudioSource
        clip: sounds/beep.wav
)";

class BadAssets : public testing::TestWithParam<BadAsset> {};

/// The lines of a program's error output that are not warnings.
std::string faultLines(const std::string& err) {
    std::string out;
    std::istringstream in(err);
    // Searching backwards from position 0 can match only at the start of the line, so a fault that
    // merely mentions a warning is kept. Each kept line gets back the line break that getline
    // removed.
    for (std::string l; std::getline(in, l);)
        if (l.rfind("warning:", 0) != 0) out += l + "\n";
    return out;
}

// Runs the same broken project twice, through play and then through check, and compares what each
// one reports. Both must end with status 2.
TEST_P(BadAssets, StopPlayBeforeTheWindowAndFailCheckWithTheSameFileAndLine) {
    const BadAsset& c = GetParam();
    std::string dir = writeProject({{"Main", c.scene}});
    // Runs after writeProject, since it adds files inside the folder that call returns.
    if (c.prepare) c.prepare(dir);
    PlayOptions o;
    o.project = dir;
    o.frames = 1;
    PlayResult r = runSession(o);
    EXPECT_EQ(r.status, 2);
    std::string where = dir + "/scenes/Main.yaml:" + std::to_string(lineOf(c.scene, c.naming)) + ":";
    EXPECT_NE(r.err.find(where), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;

    // Capturing covers just the check; both streams are taken back before the expectations, so
    // their messages reach the real output.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int checked = runCheck(dir);
    std::string checkOut = testing::internal::GetCapturedStdout();
    std::string checkErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(checked, 2) << checkOut;
    // An exact comparison: check's error output must hold the same faults in the same order and no
    // warnings, while play's warnings are dropped first.
    EXPECT_EQ(checkErr, faultLines(r.err));
}

// Each kind of asset has a file that exists but can't be decoded; models, textures and sprites
// also have one that is missing. The case names become test names, so they must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Window, BadAssets,
    testing::Values(BadAsset{"missing_model", kModelScene, "models/quad.gltf", "models/quad.gltf", nullptr},
                    BadAsset{"model_without_its_buffer", kModelScene, "models/quad.gltf", "cannot load model",
                             [](const std::string& d) { writeQuadModel(d, false); }},
                    BadAsset{"model_that_is_not_gltf", kModelScene, "models/quad.gltf", "cannot load model",
                             [](const std::string& d) {
                                 fs::create_directories(fs::path(d) / "models");
                                 std::ofstream(fs::path(d) / "models/quad.gltf") << "not a model";
                             }},
                    BadAsset{"missing_texture", kTextured, "id: wood", "textures/wood.png", nullptr},
                    BadAsset{"texture_that_is_not_a_picture", kTextured, "id: wood", "cannot load texture",
                             [](const std::string& d) {
                                 fs::create_directories(fs::path(d) / "textures");
                                 std::ofstream(fs::path(d) / "textures/wood.png") << "garbage";
                             }},
                    BadAsset{"missing_sprite", kSprite, "ui/icon.png", "ui/icon.png", nullptr},
                    BadAsset{"sprite_that_is_not_a_picture", kSprite, "ui/icon.png", "cannot load sprite",
                             [](const std::string& d) {
                                 fs::create_directories(fs::path(d) / "ui");
                                 // Begins as a PNG file does and then breaks off, so recognising
                                 // the first bytes isn't enough: the picture must really be
                                 // decoded for the fault to show.
                                 std::ofstream(fs::path(d) / "ui/icon.png") << "\x89PNG\r\n\x1a\n cut short";
                             }},
                    BadAsset{"clip_that_is_not_a_sound", kSpeaker, "sounds/beep.wav",
                             "cannot load sound clip",
                             [](const std::string& d) {
                                 fs::create_directories(fs::path(d) / "sounds");
                                 // Likewise, the opening tag of a WAV file with no sound behind
                                 // it.
                                 std::ofstream(fs::path(d) / "sounds/beep.wav") << "RIFF, but no more";
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wf::test

#endif
