/*
 * Turns a glTF 2.0 file, text or binary, into a flat list of triangle parts in the scene's
 * left-handed frame. loadModel has tinygltf parse the file, refuses what `unsupported` names,
 * converts the images and hands the root nodes to addNodes, which walks the tree and calls
 * addPrimitive with each node's world matrix. addPrimitive reads through AccessorReader and bakes
 * the matrix into the vertices, so no node tree remains. Images are converted before the nodes
 * because a part refers to them by index. A failure puts its reason in `error` and may leave `out`
 * partly filled.
 */
#include "app/assets/model.h"

#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace wf::assets {

namespace {

/// Reads element `i` of an accessor as up to 4 floats (normalised integers become 0..1).
class AccessorReader {
  public:
    // Each check that fails returns with ok_ still false, so a bad index, such as the -1 passed
    // for an absent attribute, gives a reader with no elements. The reader only points into the
    // model, which must outlive it.
    AccessorReader(const tinygltf::Model& m, int index) {
        if (index < 0 || index >= static_cast<int>(m.accessors.size())) return;
        acc_ = &m.accessors[index];
        if (acc_->bufferView < 0 || acc_->bufferView >= static_cast<int>(m.bufferViews.size())) return;
        const auto& view = m.bufferViews[acc_->bufferView];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return;
        const auto& buf = m.buffers[view.buffer].data;
        comps_ = tinygltf::GetNumComponentsInType(acc_->type);
        compSize_ = tinygltf::GetComponentSizeInBytes(acc_->componentType);
        if (comps_ <= 0 || compSize_ <= 0) return;
        // A byteStride of 0 means the elements are tightly packed: a VEC3 of floats then steps 3 *
        // 4 = 12 bytes.
        stride_ = view.byteStride ? view.byteStride : static_cast<std::size_t>(comps_ * compSize_);
        std::size_t start = view.byteOffset + acc_->byteOffset;
        // The last element needs its own bytes but not a whole stride. Ten 12-byte positions at
        // stride 32, starting at 0, need 32 * 9 + 12 = 300 bytes.
        std::size_t need = acc_->count ? start + stride_ * (acc_->count - 1) + comps_ * compSize_ : start;
        if (need > buf.size() || view.byteOffset + view.byteLength > buf.size()) return;
        data_ = buf.data() + start;
        ok_ = true;
    }
    bool ok() const { return ok_; }
    std::size_t count() const { return ok_ ? acc_->count : 0; }
    int components() const { return comps_; }

    // `i` is not checked here, so callers stay below count(). Components that the type lacks stay
    // 0: a VEC2 gives (x, y, 0, 0).
    glm::vec4 get(std::size_t i) const {
        glm::vec4 v(0);
        const unsigned char* p = data_ + i * stride_;
        for (int c = 0; c < comps_ && c < 4; ++c)
            v[c] = component(p + c * compSize_);
        return v;
    }
    // Integers come back whole instead of through component(), since a float holds them exactly
    // only up to 2^24. addPrimitive admits just the three unsigned types before calling this, so
    // the default case is the 32-bit one.
    std::uint32_t index(std::size_t i) const {
        const unsigned char* p = data_ + i * stride_;
        switch (acc_->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s;
            // Copied rather than cast, because `p` need not be aligned for the type.
            std::memcpy(&s, p, 2);
            return s;
        }
        default: {
            std::uint32_t u;
            std::memcpy(&u, p, 4);
            return u;
        }
        }
    }

  private:
    float component(const unsigned char* p) const {
        bool norm = acc_->normalized;
        switch (acc_->componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return norm ? *p / 255.0f : *p;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            auto s = static_cast<std::int8_t>(*p);
            // Signed values map to -1..1. The lowest one, -128, would give about -1.008, so it is
            // held at -1; shorts do the same with -32768.
            return norm ? std::max(s / 127.0f, -1.0f) : s;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            return norm ? s / 65535.0f : s;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t s;
            std::memcpy(&s, p, 2);
            return norm ? std::max(s / 32767.0f, -1.0f) : s;
        }
        default: {
            std::uint32_t u;
            std::memcpy(&u, p, 4);
            return static_cast<float>(u);
        }
        }
    }

    const tinygltf::Accessor* acc_ = nullptr;
    const unsigned char* data_ = nullptr;
    std::size_t stride_ = 0;
    int comps_ = 0, compSize_ = 0;
    bool ok_ = false;
};

// A full matrix wins over the separate parts; glTF and glm both keep it column by column.
// Otherwise the result is translation * rotation * scale, so a point is scaled first and moved
// last, and an absent part changes nothing.
Mat4 nodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        float f[16];
        for (int i = 0; i < 16; ++i)
            f[i] = static_cast<float>(n.matrix[i]);
        return glm::make_mat4(f);
    }
    Mat4 m(1);
    if (n.translation.size() == 3)
        m = glm::translate(m, Vec3(n.translation[0], n.translation[1], n.translation[2]));
    if (n.rotation.size() == 4) {
        // The file stores x, y, z, w but this constructor takes w first: the file's (0, 0, 0, 1),
        // no rotation, is passed as (1, 0, 0, 0).
        Quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
               static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
        m *= glm::mat4_cast(q);
    }
    if (n.scale.size() == 3) m = glm::scale(m, Vec3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
}

ImageData toRgba(const tinygltf::Image& img) {
    ImageData out;
    // A picture without pixels or not of 8 bits a channel comes back empty, with width 0, as does
    // one with too few bytes below. addPrimitive takes width 0 to mean that there is no image to
    // use.
    if (img.width <= 0 || img.height <= 0 || img.component <= 0 || img.bits != 8) return out;
    std::size_t n = static_cast<std::size_t>(img.width) * img.height;
    if (img.image.size() < n * img.component) return out;
    out.width = img.width;
    out.height = img.height;
    out.rgba.resize(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* s = &img.image[i * img.component];
        unsigned char* d = &out.rgba[i * 4];
        d[0] = s[0];
        // One or two channels are grey, the second being alpha, so the grey fills all three
        // colours. Grey 80 with alpha 128 becomes 80, 80, 80, 128; without an alpha channel the
        // pixel is opaque.
        d[1] = img.component >= 3 ? s[1] : s[0];
        d[2] = img.component >= 3 ? s[2] : s[0];
        d[3] = img.component == 4 ? s[3] : img.component == 2 ? s[1] : 255;
    }
    return out;
}

/// The triangles of a primitive of a triangle mode as a list of corner indices: strips and
/// fans are turned into lists.
std::vector<std::uint32_t> triangleCorners(int mode, const std::vector<std::uint32_t>& idx) {
    std::vector<std::uint32_t> out;
    switch (mode) {
    // Corners 0 1 2 3 give (0, 1, 2) and (2, 1, 3). Adding 2 to `t`, not taking 2 from the
    // unsigned size, keeps strips of under two corners from wrapping round.
    case TINYGLTF_MODE_TRIANGLE_STRIP:
        // Every other triangle of a strip runs the other way round; swapping two of its
        // corners keeps them all facing one side.
        for (std::size_t t = 0; t + 2 < idx.size(); ++t)
            if (t % 2 == 0)
                out.insert(out.end(), {idx[t], idx[t + 1], idx[t + 2]});
            else
                out.insert(out.end(), {idx[t + 1], idx[t], idx[t + 2]});
        break;
    // Each triangle shares the first corner: 0 1 2 3 gives (1, 2, 0) and (2, 3, 0).
    case TINYGLTF_MODE_TRIANGLE_FAN:
        for (std::size_t t = 1; t + 1 < idx.size(); ++t)
            out.insert(out.end(), {idx[t], idx[t + 1], idx[0]});
        break;
    default: // a list; corners past the last whole triangle are left out
        // The integer division drops the remainder: 7 corners keep 7 / 3 * 3 = 6.
        out.assign(idx.begin(), idx.begin() + static_cast<std::ptrdiff_t>(idx.size() / 3 * 3));
        break;
    }
    return out;
}

/// What one read of a model met besides the triangles it keeps.
struct Reading {
    int pointsAndLines = 0; // primitives not drawn
    // Counted each time a node places a primitive, so a mesh used by two nodes counts twice; the
    // same goes for pointsAndLines.
    int primitives = 0;
};

// Adds one primitive to `out` as a part. True also covers those passed over without a fault:
// points, lines, no positions, or no whole triangle. False ends the whole read. `part` stays local
// until the end, so a failed primitive leaves nothing half made in `out`.
bool addPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, const Mat4& world,
                  ModelData& out, Reading& seen, std::string& error) {
    ++seen.primitives;
    if (prim.mode < TINYGLTF_MODE_POINTS || prim.mode > TINYGLTF_MODE_TRIANGLE_FAN) {
        error = "a primitive has mode " + std::to_string(prim.mode) + ", which is not a glTF mode (0..6)";
        return false;
    }
    // glTF numbers its modes 0 for points, 1 to 3 for lines and 4 to 6 for triangles, so one
    // comparison parts what is drawn from what is only counted.
    if (prim.mode <= TINYGLTF_MODE_LINE_STRIP) {
        ++seen.pointsAndLines;
        return true;
    }
    auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) return true;
    AccessorReader positions(m, pos->second);
    if (!positions.ok()) {
        error = "a position accessor lies outside its buffer";
        return false;
    }
    if (positions.components() != 3) {
        error = "a position accessor is not of 3D vectors (VEC3)";
        return false;
    }
    auto attr = [&](const char* name) {
        auto it = prim.attributes.find(name);
        return AccessorReader(m, it == prim.attributes.end() ? -1 : it->second);
    };
    AccessorReader normals = attr("NORMAL"), uvs = attr("TEXCOORD_0");
    // Normals or texture coordinates that cannot be read, or do not match the positions in number,
    // are dropped without a fault: normals are then worked out below, and the coordinates stay 0.
    bool hasNormals = normals.ok() && normals.count() == positions.count();
    bool hasUvs = uvs.ok() && uvs.count() == positions.count();

    ModelPart part;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale. With a
    // scale of (2, 1, 1), the normal (1, 1, 0) turns to the direction (0.5, 1, 0), where the plain
    // matrix would give (2, 1, 0).
    glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(world)));
    // Mirroring X turns the file's right-handed frame into the scene's left-handed one.
    const Vec3 mirror(-1, 1, 1);
    for (std::size_t i = 0; i < positions.count(); ++i) {
        Vertex v;
        // The 1 as fourth component lets the node's translation apply. The mirror comes last
        // because the node matrices work in the file's own frame: a world position (2, 3, 4) ends
        // as (-2, 3, 4).
        v.position = Vec3(world * glm::vec4(Vec3(positions.get(i)), 1)) * mirror;
        // Tested after the transform, as a node matrix can spoil a position that was finite in the
        // file.
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z)) {
            error = "a vertex position is not a finite number";
            return false;
        }
        if (hasNormals) v.normal = glm::normalize(normalMat * Vec3(normals.get(i))) * mirror;
        if (hasUvs) v.uv = Vec2(uvs.get(i));
        part.mesh.vertices.push_back(v);
    }
    std::vector<std::uint32_t> idx;
    if (prim.indices >= 0) {
        AccessorReader ir(m, prim.indices);
        if (!ir.ok()) {
            error = "an index accessor lies outside its buffer";
            return false;
        }
        // ok() has shown that prim.indices is a valid accessor number, so this look-up is in
        // range.
        int type = m.accessors[prim.indices].componentType;
        if (ir.components() != 1 || (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                     type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                     type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
            error = "an index accessor is not of unsigned integers";
            return false;
        }
        for (std::size_t i = 0; i < ir.count(); ++i)
            idx.push_back(ir.index(i));
    } else {
        // Without an index accessor the vertices are taken in the order they are stored.
        for (std::size_t i = 0; i < positions.count(); ++i)
            idx.push_back(static_cast<std::uint32_t>(i));
    }
    // Has to pass before the corners are used, since the normal sums below look vertices up
    // without a check of their own.
    for (std::uint32_t i : idx)
        if (i >= part.mesh.vertices.size()) {
            error = "an index points past the last vertex";
            return false;
        }
    std::vector<std::uint32_t> corners = triangleCorners(prim.mode, idx);
    // Fewer than three corners make no triangle. That alone is no fault; loadModel reports a model
    // in which no part is left at all.
    if (corners.empty()) return true;
    // The mirror reverses the winding; swapping two corners restores it.
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3)
        part.mesh.indices.insert(part.mesh.indices.end(), {corners[t], corners[t + 2], corners[t + 1]});
    if (!hasNormals) {
        // The default normal of a Vertex is (0, 1, 0), which would tilt the sums, so they start
        // from zero.
        for (auto& v : part.mesh.vertices)
            v.normal = Vec3(0);
        auto& vs = part.mesh.vertices;
        for (std::size_t t = 0; t + 2 < part.mesh.indices.size(); t += 3) {
            auto a = part.mesh.indices[t], b = part.mesh.indices[t + 1], c = part.mesh.indices[t + 2];
            // The length of the cross product is twice the triangle's area, so larger triangles
            // weigh more in a shared vertex's normal. The positions are mirrored and the corners
            // swapped by now, so it points to the front side.
            Vec3 n = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
            vs[a].normal += n;
            vs[b].normal += n;
            vs[c].normal += n;
        }
        // A vertex that no triangle uses, or only triangles without area, has a zero sum that
        // cannot be normalised; it gets an upward normal instead.
        for (auto& v : vs)
            v.normal = glm::length(v.normal) > 0 ? glm::normalize(v.normal) : Vec3(0, 1, 0);
    }
    // A missing or out-of-range material is no fault: the part keeps the colour and other values
    // it was made with.
    if (prim.material >= 0 && prim.material < static_cast<int>(m.materials.size())) {
        const auto& mat = m.materials[prim.material];
        const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) part.baseColor = Color(f[0], f[1], f[2], f[3]);
        part.doubleSided = mat.doubleSided;
        int tex = mat.pbrMetallicRoughness.baseColorTexture.index;
        if (tex >= 0 && tex < static_cast<int>(m.textures.size())) {
            // A material names a texture, and the texture names the image. One that toRgba could
            // not convert is passed over, and the part is drawn with its base colour alone.
            int src = m.textures[tex].source;
            if (src >= 0 && src < static_cast<int>(out.images.size()) && out.images[src].width > 0)
                part.image = src;
        }
    }
    out.parts.push_back(std::move(part));
    return true;
}

/// Reads every node reachable from `roots`, depth first, with the transforms of its
/// ancestors. A node met twice (in a loop, or with two parents) is a fault of the file.
bool addNodes(const tinygltf::Model& m, const std::vector<int>& roots, ModelData& out, Reading& seen,
              std::string& error) {
    // `met` is not cleared, while `onPath` is set only as long as a node's children are being
    // worked through. The two together tell a loop from a second parent. The stack is a vector
    // rather than recursion, so a deep tree does not use up the call stack.
    std::vector<bool> met(m.nodes.size(), false), onPath(m.nodes.size(), false);
    struct Step {
        int node;
        Mat4 world;
        bool leave; // done with the node's children
    };
    std::vector<Step> todo;
    // Pushed in reverse because the last one in comes out first; the nodes are then read in the
    // file's order. The children below are pushed the same way.
    for (auto r = roots.rbegin(); r != roots.rend(); ++r)
        todo.push_back({*r, Mat4(1), false});
    while (!todo.empty()) {
        Step s = todo.back();
        todo.pop_back();
        // A node number outside the list is passed over, not reported.
        if (s.node < 0 || s.node >= static_cast<int>(m.nodes.size())) continue;
        if (s.leave) {
            onPath[s.node] = false;
            continue;
        }
        // If node 0 has child 1 and that has child 0, node 0 returns while still on the path: a
        // loop. If nodes 0 and 1 share child 2, it returns after its first visit has ended: two
        // parents.
        if (met[s.node]) {
            error = "node " + std::to_string(s.node) +
                    (onPath[s.node] ? " is its own ancestor (the node tree has a loop)"
                                    : " is in the node tree twice (a node has at most one parent)");
            return false;
        }
        met[s.node] = onPath[s.node] = true;
        const auto& node = m.nodes[s.node];
        // The parent's matrix stands on the left, so a point goes through the node's own transform
        // first.
        Mat4 world = s.world * nodeMatrix(node);
        if (node.mesh >= 0 && node.mesh < static_cast<int>(m.meshes.size()))
            for (const auto& prim : m.meshes[node.mesh].primitives)
                if (!addPrimitive(m, prim, world, out, seen, error)) return false;
        // Pushed before the children, so it comes out after all of them and what lies below them,
        // and only then is the node taken off the path.
        todo.push_back({s.node, world, true});
        for (auto c = node.children.rbegin(); c != node.children.rend(); ++c)
            todo.push_back({*c, world, false});
    }
    return true;
}

const char* kGltf1 = "glTF 1.0 is not supported: convert the model to glTF 2.0";

/// Whether a glTF extension changes only how a model looks (its materials, lights): one
/// drawn without it keeps its shape and its base colour.
bool looksOnly(const std::string& ext) {
    // A backward search from position 0 can match only at the start, so this tests for a prefix.
    return ext.rfind("KHR_materials_", 0) == 0 || ext == "KHR_technique_webgl" ||
           ext == "KHR_techniques_webgl" || ext == "KHR_texture_transform" || ext == "KHR_lights_punctual";
}

/// Why a model of this version, needing these extensions, is not read; empty when it is.
std::string unsupported(const std::string& version, const std::vector<std::string>& required) {
    if (version.rfind('1', 0) == 0) return kGltf1;
    // The first extension that is not handled gives the reason; later ones are not looked at.
    for (const std::string& ext : required) {
        // Quantized attributes are read as the integers they are; a model drawn without a
        // look-only extension is said in a note.
        if (ext == "KHR_mesh_quantization" || looksOnly(ext)) continue;
        if (ext == "KHR_draco_mesh_compression")
            return "its meshes are Draco-compressed (KHR_draco_mesh_compression), which is not supported: "
                   "export the model without Draco compression";
        return "it needs the glTF extension " + ext + ", which is not supported";
    }
    return {};
}

/// Why tinygltf could not read a file, when it is a kind of glTF file that is not supported
/// (glTF 1.0, a needed extension); empty when it is not one of those.
std::string whyUnsupported(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text = bytes;
    if (bytes.size() >= 12 && bytes.compare(0, 4, "glTF") == 0) {
        // A binary file: a 12-byte header (its second word the version), then the JSON chunk.
        auto word = [&](std::size_t at) {
            // A word that would run past the end reads as 0.
            std::uint32_t w = 0;
            if (at + 4 <= bytes.size()) std::memcpy(&w, bytes.data() + at, 4);
            return w;
        };
        if (word(4) == 1) return kGltf1;
        // The chunk's length is at byte 12, its type at 16 and its text at 20. The size is tested
        // against 20 before the subtraction, which would otherwise wrap round; a length that runs
        // past the end leaves the text empty.
        std::size_t length = word(12);
        text = bytes.size() >= 20 && length <= bytes.size() - 20 ? bytes.substr(20, length) : std::string();
    }
    // With exceptions off, text that is not JSON gives a discarded value, which is no object. An
    // unreadable or broken file thus ends on the next line without a reason, and loadModel falls
    // back on tinygltf's.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return {};
    std::string version;
    if (auto a = j.find("asset"); a != j.end() && a->is_object()) {
        auto v = a->find("version");
        if (v != a->end() && v->is_string()) version = v->get<std::string>();
        // A version written as a bare number is accepted here as well: 1.0 counts as "1", and 2 or
        // more as "2".
        if (v != a->end() && v->is_number()) version = v->get<double>() < 2 ? "1" : "2";
    }
    // glTF 1.0 keeps its meshes, nodes and accessors in objects by name, not in lists.
    for (const char* key : {"meshes", "nodes", "accessors"})
        if (auto e = j.find(key); e != j.end() && e->is_object()) version = "1";
    if (version.empty()) return {}; // no version at all: tinygltf's reason says that
    std::vector<std::string> required;
    if (auto r = j.find("extensionsRequired"); r != j.end() && r->is_array())
        for (const auto& e : *r)
            if (e.is_string()) required.push_back(e.get<std::string>());
    return unsupported(version, required);
}

/// tinygltf's reasons, one a line, as one line: a fault is one line of the output.
std::string oneLine(const std::string& why) {
    std::string out;
    std::istringstream in(why);
    for (std::string line; std::getline(in, line);) {
        // Trailing dots and spaces would look odd before the joining "; ": the lines "A." and "B.
        // " become "A; B". Lines left empty are dropped.
        while (!line.empty() && (line.back() == ' ' || line.back() == '.'))
            line.pop_back();
        // Depends on tinygltf's wording; a line that does not match goes through unchanged. The
        // prefix is 17 characters long, so substr(17) is the file's name.
        if (line.rfind("File not found : ", 0) == 0)
            line = "the file '" + line.substr(17) +
                   "' that it names is missing (its paths are relative to the model's folder)";
        if (!line.empty()) out += (out.empty() ? "" : "; ") + line;
    }
    return out;
}

} // namespace

bool loadModel(const std::string& path, ModelData& out, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    // A file that cannot be opened or has under four bytes leaves zeros here. It then goes to the
    // text loader, whose failure supplies the reason.
    char magic[4] = {};
    std::ifstream(path, std::ios::binary).read(magic, 4);
    bool binary = std::memcmp(magic, "glTF", 4) == 0; // whatever the file's name says
    bool ok = binary ? loader.LoadBinaryFromFile(&m, &err, &warn, path)
                     : loader.LoadASCIIFromFile(&m, &err, &warn, path);
    if (!ok) {
        // An unsupported kind of file is asked about first, since that reason tells the user more
        // than the parse error it caused.
        error = whyUnsupported(path);
        if (error.empty()) error = err.empty() ? "not a glTF model" : oneLine(err);
        return false;
    }
    // Needed after a successful parse too, because tinygltf can read a file whose required
    // extensions are not handled here. For a supported model this also empties `error`.
    error = unsupported(m.asset.version, m.extensionsRequired);
    if (!error.empty()) return false;
    out = ModelData{};
    // One entry for each image in the file, in the same order, even if it comes out empty: a
    // part's image number must mean the same in both lists.
    for (const auto& img : m.images)
        out.images.push_back(toRgba(img));

    std::vector<int> roots;
    if (!m.scenes.empty()) {
        // A default scene that is absent or out of range falls back to the first. The other scenes
        // are not read.
        int s =
            m.defaultScene >= 0 && m.defaultScene < static_cast<int>(m.scenes.size()) ? m.defaultScene : 0;
        roots = m.scenes[s].nodes;
    } else {
        // No scene: every node that is nobody's child.
        std::vector<bool> child(m.nodes.size(), false);
        for (const auto& n : m.nodes)
            for (int c : n.children)
                if (c >= 0 && c < static_cast<int>(child.size())) child[c] = true;
        // Nodes that only form a loop are all somebody's child, so none becomes a root; such a
        // file ends below as having no triangles.
        for (std::size_t i = 0; i < m.nodes.size(); ++i)
            if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    Reading seen;
    if (!addNodes(m, roots, out, seen, error)) return false;
    if (out.parts.empty()) {
        error = seen.pointsAndLines > 0
                    ? "the model has no triangles to draw: point and line primitives are not supported"
                    : "the model has no triangles to draw";
        return false;
    }
    // Only required extensions are mentioned; one that the file merely uses gives no note.
    for (const std::string& ext : m.extensionsRequired)
        if (looksOnly(ext))
            out.notes.push_back("it asks for the glTF extension " + ext +
                                ", which is not supported: it is drawn with its base colour and texture");
    if (seen.pointsAndLines > 0)
        out.notes.push_back(std::to_string(seen.pointsAndLines) + " of its " +
                            std::to_string(seen.primitives) +
                            " primitives are points or lines, which are not supported: only its triangles "
                            "are drawn");
    return true;
}

} // namespace wf::assets
