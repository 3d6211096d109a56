#include "app/assets/model.h"

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

#include <cstring>
#include <functional>

namespace wf::assets {

namespace {

/// Reads element `i` of an accessor as up to 4 floats (normalised integers become 0..1).
class AccessorReader {
  public:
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
        stride_ = view.byteStride ? view.byteStride : static_cast<std::size_t>(comps_ * compSize_);
        std::size_t start = view.byteOffset + acc_->byteOffset;
        std::size_t need = acc_->count ? start + stride_ * (acc_->count - 1) + comps_ * compSize_ : start;
        if (need > buf.size() || view.byteOffset + view.byteLength > buf.size()) return;
        data_ = buf.data() + start;
        ok_ = true;
    }
    bool ok() const { return ok_; }
    std::size_t count() const { return ok_ ? acc_->count : 0; }
    int components() const { return comps_; }

    glm::vec4 get(std::size_t i) const {
        glm::vec4 v(0);
        const unsigned char* p = data_ + i * stride_;
        for (int c = 0; c < comps_ && c < 4; ++c)
            v[c] = component(p + c * compSize_);
        return v;
    }
    std::uint32_t index(std::size_t i) const {
        const unsigned char* p = data_ + i * stride_;
        switch (acc_->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s;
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
        Quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
               static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
        m *= glm::mat4_cast(q);
    }
    if (n.scale.size() == 3) m = glm::scale(m, Vec3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
}

ImageData toRgba(const tinygltf::Image& img) {
    ImageData out;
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
        d[1] = img.component >= 3 ? s[1] : s[0];
        d[2] = img.component >= 3 ? s[2] : s[0];
        d[3] = img.component == 4 ? s[3] : img.component == 2 ? s[1] : 255;
    }
    return out;
}

bool addPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, const Mat4& world,
                  ModelData& out, std::string& error) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return true; // lines, points: not drawn
    auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) return true;
    AccessorReader positions(m, pos->second);
    if (!positions.ok()) {
        error = "a position accessor lies outside its buffer";
        return false;
    }
    auto attr = [&](const char* name) {
        auto it = prim.attributes.find(name);
        return AccessorReader(m, it == prim.attributes.end() ? -1 : it->second);
    };
    AccessorReader normals = attr("NORMAL"), uvs = attr("TEXCOORD_0");
    bool hasNormals = normals.ok() && normals.count() == positions.count();
    bool hasUvs = uvs.ok() && uvs.count() == positions.count();

    ModelPart part;
    glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(world)));
    // Mirroring X turns the file's right-handed frame into the scene's left-handed one.
    const Vec3 mirror(-1, 1, 1);
    for (std::size_t i = 0; i < positions.count(); ++i) {
        Vertex v;
        v.position = Vec3(world * glm::vec4(Vec3(positions.get(i)), 1)) * mirror;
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
        for (std::size_t i = 0; i < ir.count(); ++i)
            idx.push_back(ir.index(i));
    } else {
        for (std::size_t i = 0; i < positions.count(); ++i)
            idx.push_back(static_cast<std::uint32_t>(i));
    }
    for (std::uint32_t i : idx)
        if (i >= part.mesh.vertices.size()) {
            error = "an index points past the last vertex";
            return false;
        }
    // The mirror reverses the winding; swapping two corners restores it.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        part.mesh.indices.insert(part.mesh.indices.end(), {idx[t], idx[t + 2], idx[t + 1]});
    if (!hasNormals) {
        for (auto& v : part.mesh.vertices)
            v.normal = Vec3(0);
        auto& vs = part.mesh.vertices;
        for (std::size_t t = 0; t + 2 < part.mesh.indices.size(); t += 3) {
            auto a = part.mesh.indices[t], b = part.mesh.indices[t + 1], c = part.mesh.indices[t + 2];
            Vec3 n = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
            vs[a].normal += n;
            vs[b].normal += n;
            vs[c].normal += n;
        }
        for (auto& v : vs)
            v.normal = glm::length(v.normal) > 0 ? glm::normalize(v.normal) : Vec3(0, 1, 0);
    }
    if (prim.material >= 0 && prim.material < static_cast<int>(m.materials.size())) {
        const auto& mat = m.materials[prim.material];
        const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) part.baseColor = Color(f[0], f[1], f[2], f[3]);
        part.doubleSided = mat.doubleSided;
        int tex = mat.pbrMetallicRoughness.baseColorTexture.index;
        if (tex >= 0 && tex < static_cast<int>(m.textures.size())) {
            int src = m.textures[tex].source;
            if (src >= 0 && src < static_cast<int>(out.images.size()) && out.images[src].width > 0)
                part.image = src;
        }
    }
    out.parts.push_back(std::move(part));
    return true;
}

} // namespace

bool loadModel(const std::string& path, ModelData& out, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    bool ok = binary ? loader.LoadBinaryFromFile(&m, &err, &warn, path)
                     : loader.LoadASCIIFromFile(&m, &err, &warn, path);
    if (!ok) {
        error = err.empty() ? "not a glTF model" : err;
        while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
            error.pop_back();
        return false;
    }
    out = ModelData{};
    for (const auto& img : m.images)
        out.images.push_back(toRgba(img));

    std::vector<int> roots;
    if (!m.scenes.empty()) {
        int s =
            m.defaultScene >= 0 && m.defaultScene < static_cast<int>(m.scenes.size()) ? m.defaultScene : 0;
        roots = m.scenes[s].nodes;
    } else {
        // No scene: every node that is nobody's child.
        std::vector<bool> child(m.nodes.size(), false);
        for (const auto& n : m.nodes)
            for (int c : n.children)
                if (c >= 0 && c < static_cast<int>(child.size())) child[c] = true;
        for (std::size_t i = 0; i < m.nodes.size(); ++i)
            if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    std::function<bool(int, const Mat4&, int)> visit = [&](int ni, const Mat4& parent, int depth) {
        if (ni < 0 || ni >= static_cast<int>(m.nodes.size()) || depth > 64) return true;
        const auto& node = m.nodes[ni];
        Mat4 world = parent * nodeMatrix(node);
        if (node.mesh >= 0 && node.mesh < static_cast<int>(m.meshes.size()))
            for (const auto& prim : m.meshes[node.mesh].primitives)
                if (!addPrimitive(m, prim, world, out, error)) return false;
        for (int c : node.children)
            if (!visit(c, world, depth + 1)) return false;
        return true;
    };
    for (int r : roots)
        if (!visit(r, Mat4(1), 0)) return false;
    if (out.parts.empty()) {
        error = "the model has no triangles to draw";
        return false;
    }
    return true;
}

} // namespace wf::assets
