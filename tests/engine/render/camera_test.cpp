// The camera's conversions: the ray through the screen centre follows the camera's forward
// axis, and world and screen points convert back and forth, for any pose.
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::TestGame;

// Compares each component against an absolute tolerance, so callers working at larger distances
// must scale the bound themselves.
void expectVec(const Vec3& got, const Vec3& want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// The fields are filled by position in the braces below: place, then rotation in degrees as the
// scene text takes it, then the vertical field of view in degrees.
struct Pose {
    Vec3 position, euler;
    float fov;
};

// Besides the plain pose, these cover a pure yaw, mixed angles with and without roll, a pitch just
// short of straight up or down, and a quarter roll with a wide view.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, 60},       {{0, 1, -10}, {0, 90, 0}, 60}, {{5, 2, 3}, {30, 45, 0}, 40},
    {{-3, 8, 1}, {-20, 200, 10}, 75}, {{1, 1, 1}, {89, 0, 0}, 60},   {{0, 0, 0}, {0, 0, 90}, 90},
};

// Builds the scene as text, so the pose also passes through the scene loader. The indentation is
// part of the format, and the tag is what lets Camera::main() find this object.
std::string sceneWithCamera(const Pose& p) {
    auto v = [](const Vec3& x) {
        return "[" + std::to_string(x.x) + ", " + std::to_string(x.y) + ", " + std::to_string(x.z) + "]";
    };
    return "objects:\n  - name: Cam\n    tag: MainCamera\n    position: " + v(p.position) +
           "\n    rotation: " + v(p.euler) +
           "\n    components:\n      - {type: Camera, fieldOfView: " + std::to_string(p.fov) + "}\n";
}

TEST(Camera, TheScreenCentreRayFollowsTheForwardAxis) {
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(sceneWithCamera(p));
        TestGame g({{"Main", sceneWithCamera(p)}});
        ASSERT_TRUE(g.ok());
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        Ray r = cam->screenPointToRay(screenSize() * 0.5f);
        // The ray is expected to start at the camera's own position, not at some plane in front of
        // it.
        expectVec(r.origin, cam->transform().position(), 1e-4f);
        expectVec(r.direction, cam->transform().forward(), 1e-4f);
    }
}

TEST(Camera, ScreenAxesFollowTheCamerasRightAndUp) {
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(sceneWithCamera(p));
        TestGame g({{"Main", sceneWithCamera(p)}});
        Camera* cam = Camera::main();
        const Transform& t = cam->transform();
        Vec2 centre = screenSize() * 0.5f;
        Vec3 ahead = cam->worldToScreenPoint(t.position() + t.forward() * 7.0f);
        // The z of a screen point is the depth along the forward axis in world units, here the 7
        // that was stepped ahead.
        expectVec(ahead, {centre.x, centre.y, 7}, 1e-2f);
        // Screen y grows upward (from the bottom-left corner), x to the right.
        Vec3 right = cam->worldToScreenPoint(t.position() + t.forward() * 7.0f + t.right());
        Vec3 up = cam->worldToScreenPoint(t.position() + t.forward() * 7.0f + t.up());
        // The margin of 1 pixel is far below the real shift: on a screen 720 high, one unit at
        // depth 7 moves the point about 51 pixels with a 90 degree view, and more with a narrower
        // one.
        EXPECT_GT(right.x, centre.x + 1);
        EXPECT_NEAR(right.y, centre.y, 1e-2f);
        EXPECT_GT(up.y, centre.y + 1);
        EXPECT_NEAR(up.x, centre.x, 1e-2f);
    }
}

TEST(Camera, TheVerticalFieldOfViewSpansTheScreenHeight) {
    TestGame g({{"Main", sceneWithCamera({{0, 0, 0}, {0, 0, 0}, 90})}});
    Camera* cam = Camera::main();
    Vec2 size = screenSize();
    // At depth 1 a 90 degree view reaches 1 unit up and down.
    expectVec(cam->worldToScreenPoint({0, 1, 1}), {size.x * 0.5f, size.y, 1}, 1e-2f);
    expectVec(cam->worldToScreenPoint({0, -1, 1}), {size.x * 0.5f, 0, 1}, 1e-2f);
    // Pixels are square, so at the same depth the view reaches aspect times as far sideways as
    // upward. A point that far to the right lands exactly on the right edge.
    float aspect = size.x / size.y;
    expectVec(cam->worldToScreenPoint({aspect, 0, 1}), {size.x, size.y * 0.5f, 1}, 1e-2f);
}

TEST(Camera, WorldAndScreenPointsRoundTrip) {
    const Vec3 screens[] = {{640, 360, 5}, {0, 0, 1}, {1280, 720, 20}, {100, 650, 0.5f}, {913.5f, 17, 300}};
    const Vec3 worlds[] = {{0, 0, 10}, {3, -2, 7}, {-40, 15, 60}, {1, 1, 2}};
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(sceneWithCamera(p));
        TestGame g({{"Main", sceneWithCamera(p)}});
        Camera* cam = Camera::main();
        for (const Vec3& s : screens) {
            Vec3 w = cam->screenToWorldPoint(s);
            // The allowed error grows with depth: 0.002 up to depth 1, 0.6 at depth 300.
            expectVec(cam->worldToScreenPoint(w), s, 2e-3f * std::max(1.0f, s.z));
            // The point lies on the ray through the same screen point, at its depth along forward.
            Ray r = cam->screenPointToRay({s.x, s.y});
            Vec3 along = w - r.origin;
            // The offset has the length of the distance travelled while the ray's direction is a
            // unit vector, so it is normalised before comparing.
            expectVec(glm::normalize(along), r.direction, 1e-4f);
            // Depth is measured along forward, not along the ray, and the two differ away from the
            // centre. In the corner of a 1280 by 720 screen with a 90 degree view, a point at
            // depth 1 lies about 2.27 from the camera.
            EXPECT_NEAR(glm::dot(along, cam->transform().forward()), s.z, 1e-3f * std::max(1.0f, s.z));
        }
        for (const Vec3& local : worlds) {
            // Points in front of the camera, placed in its own axes.
            const Transform& t = cam->transform();
            // Rotating first and then adding the position keeps the local z as the depth, which is
            // positive for all four points. Some fall outside the narrower views, and the
            // conversion must hold there too.
            Vec3 w = t.position() + t.rotation() * local;
            // Here the bound follows the distance from the camera, about 0.074 for the farthest
            // point.
            expectVec(cam->screenToWorldPoint(cam->worldToScreenPoint(w)), w, 1e-3f * glm::length(local));
        }
    }
}

// The objects before First each fail one condition: Hidden has the tag but is inactive, Untagged
// is active but lacks the tag. Among those that meet both, scene order decides.
TEST(Camera, TheMainCameraIsTheFirstActiveOneTaggedMainCamera) {
    TestGame g({{"Main", R"(
objects:
  - name: Hidden
    tag: MainCamera
    active: false
    components: [{type: Camera}]
  - name: Untagged
    components: [{type: Camera}]
  - name: First
    tag: MainCamera
    components: [{type: Camera}]
  - name: Second
    tag: MainCamera
    components: [{type: Camera}]
)"}});
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject().name, "First");
    // The answer must follow the change at once, without a frame in between, so a camera
    // remembered from the earlier call would fail here.
    g.obj("First")->setActive(false);
    EXPECT_EQ(Camera::main()->gameObject().name, "Second");
}

TEST(Camera, TheScreenCentreRayMeetsWhatTheCameraLooksAt) {
    TestGame g({{"Main", R"(
objects:
  - name: Cam
    tag: MainCamera
    position: [0, 10, 0]
    rotation: [90, 0, 0]
    components: [{type: Camera}]
  - name: Floor
    components:
      - {type: BoxCollider, size: [10, 1, 10]}
)"}});
    g.run(1);
    auto hit = physics::raycast(Camera::main()->screenPointToRay(screenSize() * 0.5f));
    // Stops the test on a miss, because the lines below dereference the hit.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "Floor");
    // A pitch of 90 degrees looks straight down from y = 10. The floor is 1 thick and centred on
    // the origin, so its top is at 0.5 and the distance is 10 - 0.5 = 9.5.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

} // namespace
} // namespace wf
