#include "app/window/meshes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace wf::play {

using assets::MeshData;
using assets::Vertex;

namespace {

// Texture coordinates are written bottom-up (v = 0 at the bottom of the picture) and
// turned into the top-down form of uploaded pictures here.
void addVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uvBottomUp) {
    m.vertices.push_back({p, n, {uvBottomUp.x, 1.0f - uvBottomUp.y}});
}

/// Adds a triangle wound so that it faces along its vertices' normals.
void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex &va = m.vertices[a], &vb = m.vertices[b], &vc = m.vertices[c];
    Vec3 geo = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(geo, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

/// A grid of (rows + 1) x (cols + 1) vertices from a function, joined into quads.
template <class F> void addGrid(MeshData& m, int rows, int cols, F&& vertexAt) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c)
            vertexAt(m, r, c);
    auto at = [&](int r, int c) { return base + static_cast<std::uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Skip the triangles that collapse at a pole.
            if (m.vertices[at(r, c)].position != m.vertices[at(r, c + 1)].position)
                addTriangle(m, at(r, c), at(r, c + 1), at(r + 1, c + 1));
            if (m.vertices[at(r + 1, c)].position != m.vertices[at(r + 1, c + 1)].position)
                addTriangle(m, at(r, c), at(r + 1, c + 1), at(r + 1, c));
        }
}

MeshData cube() {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face, chosen so that u runs left to right seen from outside.
        Vec3 up = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y > 0 ? 1 : -1) : Vec3(0, 1, 0);
        Vec3 right = glm::cross(n, up);
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Vec2& c : corners)
            addVertex(m, n * 0.5f + right * (c.x - 0.5f) + up * (c.y - 0.5f), n, c);
        addTriangle(m, base, base + 1, base + 2);
        addTriangle(m, base, base + 2, base + 3);
    }
    return m;
}

MeshData sphere(float radius, int segments, int rings) {
    MeshData m;
    const float pi = glm::pi<float>();
    addGrid(m, rings, segments, [&](MeshData& mm, int r, int c) {
        float lat = pi * (static_cast<float>(r) / rings - 0.5f); // -pi/2 at the bottom
        float lon = 2 * pi * static_cast<float>(c) / segments;
        Vec3 n(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
        if (r == 0 || r == rings) n = Vec3(0, r == 0 ? -1 : 1, 0);
        addVertex(mm, n * radius, n, {static_cast<float>(c) / segments, static_cast<float>(r) / rings});
    });
    return m;
}

/// A tube of `radius` from y0 to y1 with flat caps (the cylinder), or with half-sphere caps
/// of the same radius beyond y0 and y1 (the capsule).
MeshData roundBody(float radius, float y0, float y1, bool sphericalCaps, int segments) {
    MeshData m;
    const float pi = glm::pi<float>();
    auto ring = [&](MeshData& mm, int c, float y, Vec3 n, float rr, float v) {
        float lon = 2 * pi * static_cast<float>(c) / segments;
        Vec3 dir(std::sin(lon), 0, std::cos(lon));
        addVertex(mm, dir * rr + Vec3(0, y, 0), n, {static_cast<float>(c) / segments, v});
    };
    // The side.
    addGrid(m, 1, segments, [&](MeshData& mm, int r, int c) {
        float lon = 2 * pi * static_cast<float>(c) / segments;
        ring(mm, c, r == 0 ? y0 : y1, Vec3(std::sin(lon), 0, std::cos(lon)), radius, r == 0 ? 0.25f : 0.75f);
    });
    if (sphericalCaps) {
        const int capRings = segments / 4;
        for (int side = 0; side < 2; ++side) {
            float yc = side == 0 ? y0 : y1;
            addGrid(m, capRings, segments, [&](MeshData& mm, int r, int c) {
                // side 0 runs from the bottom pole up to the equator, side 1 from the equator up.
                float t = static_cast<float>(r) / capRings;
                float lat = side == 0 ? pi * 0.5f * (t - 1) : pi * 0.5f * t;
                float lon = 2 * pi * static_cast<float>(c) / segments;
                Vec3 n(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
                if ((side == 0 && r == 0) || (side == 1 && r == capRings)) n = Vec3(0, side == 0 ? -1 : 1, 0);
                float v = side == 0 ? 0.25f * t : 0.75f + 0.25f * t;
                addVertex(mm, n * radius + Vec3(0, yc, 0), n, {static_cast<float>(c) / segments, v});
            });
        }
    } else {
        for (int side = 0; side < 2; ++side) {
            float y = side == 0 ? y0 : y1;
            Vec3 n(0, side == 0 ? -1 : 1, 0);
            auto centre = static_cast<std::uint32_t>(m.vertices.size());
            addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
            for (int c = 0; c <= segments; ++c) {
                float lon = 2 * pi * static_cast<float>(c) / segments;
                Vec3 p(std::sin(lon) * radius, y, std::cos(lon) * radius);
                addVertex(m, p, n, {0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)});
            }
            for (int c = 0; c < segments; ++c)
                addTriangle(m, centre, centre + 1 + c, centre + 2 + c);
        }
    }
    return m;
}

MeshData flat(Vec2 halfSize, bool facingUp, int cells) {
    MeshData m;
    addGrid(m, cells, cells, [&](MeshData& mm, int r, int c) {
        float u = static_cast<float>(c) / cells, v = static_cast<float>(r) / cells;
        float x = (u * 2 - 1) * halfSize.x, y = (v * 2 - 1) * halfSize.y;
        if (facingUp)
            addVertex(mm, {x, 0, y}, {0, 1, 0}, {u, v});
        else
            addVertex(mm, {x, y, 0}, {0, 0, -1}, {u, v});
    });
    return m;
}

} // namespace

bool isRoundMesh(const std::string& name) {
    return name == "sphere" || name == "capsule" || name == "cylinder";
}

int roundSegments(const std::string& mesh, const Mat4& transform, float depth, float pixelsPerUnit) {
    // A cylinder's 96 triangles are not worth a second batch of draw calls.
    if (mesh != "sphere" && mesh != "capsule") return kRoundSegments;
    // The radius round the axis (Y for capsule and cylinder; all three for the sphere).
    const Mat4& m = transform;
    float radius = 0.5f * std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[2])));
    if (mesh == "sphere") radius = std::max(radius, 0.5f * glm::length(Vec3(m[1])));
    // How far the shape reaches from its origin: its nearest point sets its size on screen.
    const float reach = mesh == "sphere" ? radius : radius + glm::length(Vec3(m[1]));
    if (depth <= reach) return kRoundSegments; // near or round the camera
    const float pixels = radius * pixelsPerUnit / (depth - reach);
    // A chord of n segments falls short of the circle by r (1 - cos(pi / n)).
    for (int n : kRoundCuts)
        if (pixels * (1 - std::cos(glm::pi<float>() / static_cast<float>(n))) <= 0.5f) return n;
    return kRoundSegments;
}

MeshData primitiveMesh(const std::string& name, int segments) {
    if (name == "sphere") return sphere(0.5f, segments, segments / 2);
    if (name == "capsule") return roundBody(0.5f, -0.5f, 0.5f, true, segments);
    if (name == "cylinder") return roundBody(0.5f, -1.0f, 1.0f, false, segments);
    // One quad: the light of a flat face is the same everywhere and fog and texture
    // coordinates are linear across it, so more cells would only cost vertex work.
    if (name == "plane") return flat({5, 5}, true, 1);
    if (name == "quad") return flat({0.5f, 0.5f}, false, 1);
    return cube();
}

} // namespace wf::play
