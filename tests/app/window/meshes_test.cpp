// The built-in shapes: their sizes, and faces wound to be seen from outside.
#ifdef WF_HAS_WINDOW

#include "app/window/meshes.h"
#include "engine/scene/asset_uses.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>

namespace wf::play {
namespace {

using assets::MeshData;
using assets::Vertex;

struct ShapeCase {
    const char* name;
    Vec3 min, max;
    bool closed; // a solid, seen from outside all round
    int segments = kRoundSegments;
};

class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, HaveTheirSizeAndFaceOutward) {
    const ShapeCase& c = GetParam();
    EXPECT_TRUE(isPrimitiveMesh(c.name)); // what the loader takes for a shape, not a file
    MeshData m = primitiveMesh(c.name, c.segments);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], c.min[a], 1e-4f) << c.name << " axis " << a;
        EXPECT_NEAR(hi[a], c.max[a], 1e-4f) << c.name << " axis " << a;
    }
    Vec3 centre = (c.min + c.max) * 0.5f;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3& a = m.vertices[m.indices[t]].position;
        const Vec3& b = m.vertices[m.indices[t + 1]].position;
        const Vec3& d = m.vertices[m.indices[t + 2]].position;
        Vec3 facing = glm::cross(b - a, d - a);
        ASSERT_GT(glm::length(facing), 0.0f) << c.name << ": a degenerate triangle";
        Vec3 outward = c.closed ? (a + b + d) / 3.0f - centre : m.vertices[m.indices[t]].normal;
        EXPECT_GT(glm::dot(facing, outward), 0.0f) << c.name << " triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, Shapes,
    testing::Values(ShapeCase{"cube", Vec3(-0.5f), Vec3(0.5f), true},
                    ShapeCase{"sphere", Vec3(-0.5f), Vec3(0.5f), true},
                    ShapeCase{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                    ShapeCase{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                    ShapeCase{"plane", {-5, 0, -5}, {5, 0, 5}, false},
                    ShapeCase{"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
                    // The coarsest cuts keep the size and the winding.
                    ShapeCase{"sphere", Vec3(-0.5f), Vec3(0.5f), true, 12},
                    ShapeCase{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, 12},
                    ShapeCase{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, 12}),
    [](const auto& info) { return std::string(info.param.name) + std::to_string(info.param.segments); });

TEST(Shapes, RoundShapesAreCutCoarserOnlyWhenSmallOnScreen) {
    const float pixelsPerUnit = 870; // 1280 x 720 with a 45 degree field of view
    struct Case {
        const char* mesh;
        Vec3 scale;
        float depth;
        int segments;
    } cases[] = {
        {"sphere", Vec3(1), 2, kRoundSegments},            // close by: hundreds of pixels across
        {"sphere", Vec3(1), 0.3f, kRoundSegments},         // round the camera
        {"sphere", Vec3(1), 22, 16},                       // 20 pixels across: 12 would show
        {"sphere", Vec3(1), 400, 12},                      // a dot far away
        {"sphere", Vec3(1, 40, 1), 400, kRoundSegments},   // stretched, its longest radius counts
        {"capsule", {1, 60, 1}, 70, kRoundSegments},       // a tall post whose near end is close
        {"capsule", {0.2f, 3, 0.2f}, 80, 12},              // a thin post far off
        {"cylinder", {0.2f, 3, 0.2f}, 80, kRoundSegments}, // too few triangles to be worth a batch
        {"cube", Vec3(1), 400, kRoundSegments},            // not a round shape
    };
    for (const Case& c : cases) {
        Mat4 m = glm::scale(Mat4(1), c.scale);
        EXPECT_EQ(roundSegments(c.mesh, m, c.depth, pixelsPerUnit), c.segments)
            << c.mesh << " at " << c.depth;
    }
}

TEST(Shapes, PlaneFacesUpAndQuadFacesTheCamera) {
    for (const Vertex& v : primitiveMesh("plane").vertices)
        EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    // A camera looks along +Z, so a quad it sees faces -Z.
    for (const Vertex& v : primitiveMesh("quad").vertices)
        EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

TEST(Shapes, QuadTextureIsUprightSeenFromTheCamera) {
    // The top of the picture (t = 0) at the top, its left (s = 0) at the camera's left (-X).
    for (const Vertex& v : primitiveMesh("quad").vertices) {
        EXPECT_EQ(v.uv.x, v.position.x + 0.5f);
        EXPECT_EQ(v.uv.y, 0.5f - v.position.y);
    }
}

TEST(Shapes, UnknownNamesAreNotPrimitives) {
    EXPECT_FALSE(isPrimitiveMesh("Cube"));
    EXPECT_FALSE(isPrimitiveMesh("models/ship.gltf"));
}

} // namespace
} // namespace wf::play

#endif
