// Transforms: the Euler convention, re-parenting with and without the world pose, own-axis
// moves and look-at.
#include "engine/core/object.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>
#include <memory>

namespace wf {
namespace {

// Loose objects, outside any scene, share one space.
ObjectSpace gSpace;

void expectVec(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST(Euler, AppliesRollThenPitchThenYawAboutWorldAxes) {
    // Yaw 90 turns +Z forward to +X; pitch 90 turns it down; roll leaves forward alone.
    expectVec(quatFromEuler({0, 90, 0}) * kForward, {1, 0, 0});
    expectVec(quatFromEuler({90, 0, 0}) * kForward, {0, -1, 0});
    expectVec(quatFromEuler({0, 0, 90}) * kForward, {0, 0, 1});
    expectVec(quatFromEuler({0, 0, 90}) * kRight, {0, 1, 0});
    // Pitch after roll, yaw last: (30, 45, 60) equals yaw * pitch * roll.
    Quat q = angleAxis(45, kUp) * angleAxis(30, kRight) * angleAxis(60, kForward);
    Quat r = quatFromEuler({30, 45, 60});
    EXPECT_NEAR(std::abs(glm::dot(q, r)), 1.0f, 1e-5f);
}

TEST(Euler, ShortcutsGiveTheFullProductBitForBit) {
    // Axes of 0 degrees are left out of the product, and a spinner keeps its step's turn
    // (EulerStep, fed the steps in this order); no bit of the answer may change (traces and
    // dumps of the game depend on them), whatever the signs of zeros.
    const float angles[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.35f, 50.0f * 0.02f, 90.0f, -179.5f, 720.0f};
    EulerStep kept;
    for (float a : angles)
        for (const Vec3& e : {Vec3(0, a, 0), Vec3(a, 0, 0), Vec3(0, 0, a), Vec3(a, a, 0), Vec3(0, a, -0.0f),
                              Vec3(0, a, -0.0f)}) {
            Quat full = angleAxis(e.y, kUp) * angleAxis(e.x, kRight) * angleAxis(e.z, kForward);
            Quat fast = quatFromEuler(e);
            EXPECT_EQ(std::memcmp(&full, &fast, sizeof full), 0) << e.x << " " << e.y << " " << e.z;
            EXPECT_EQ(std::memcmp(&full, &kept(e), sizeof full), 0) << e.x << " " << e.y << " " << e.z;
        }
}

TEST(Euler, RoundTripsIntoZeroTo360) {
    struct Case {
        Vec3 in, out;
    } cases[] = {{{0, 0, 0}, {0, 0, 0}},
                 {{10, 20, 30}, {10, 20, 30}},
                 {{0, -90, 0}, {0, 270, 0}},
                 {{-30, 370, 5}, {330, 10, 5}},
                 {{0, 180, 0}, {0, 180, 0}}};
    for (auto& c : cases)
        expectVec(eulerFromQuat(quatFromEuler(c.in)), c.out, 1e-3f);
}

TEST(Transform, ReparentKeepingTheWorldPose) {
    GameObject parent("P", gSpace), child("C", gSpace);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({1, 1, 1});
    child.transform().setLocalEulerAngles({0, 30, 0});
    child.transform().setParent(&parent.transform(), true);
    expectVec(child.transform().position(), {1, 1, 1});
    EXPECT_NEAR(child.transform().eulerAngles().y, 30, 1e-3);
    expectVec(child.transform().lossyScale(), {1, 1, 1});
    expectVec(child.transform().localScale(), {0.5f, 0.5f, 0.5f});
    // Back to the root: still where it was.
    child.transform().setParent(nullptr, true);
    expectVec(child.transform().position(), {1, 1, 1});
}

TEST(Transform, ReparentKeepingTheLocalPose) {
    GameObject parent("P", gSpace), child("C", gSpace);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 1});
    child.transform().setParent(&parent.transform(), false);
    expectVec(child.transform().localPosition(), {0, 0, 1});
    expectVec(child.transform().position(), {11, 0, 0});
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
}

TEST(Transform, TranslateAndRotateInOwnAxes) {
    GameObject o("O", gSpace);
    o.transform().setLocalScale({5, 5, 5}); // scale does not stretch own-axis moves
    o.transform().setEulerAngles({0, 90, 0});
    o.transform().translate({0, 0, 2});
    expectVec(o.transform().position(), {2, 0, 0});
    o.transform().translate({0, 0, 1}, false);
    expectVec(o.transform().position(), {2, 0, 1});
    o.transform().rotate({0, 90, 0});
    EXPECT_NEAR(o.transform().eulerAngles().y, 180, 1e-3);
}

TEST(Transform, LookAtFacesThePointWithWorldUp) {
    GameObject o("O", gSpace);
    o.transform().setPosition({0, 0, 0});
    o.transform().lookAt({-3, 0, 0});
    expectVec(o.transform().forward(), {-1, 0, 0});
    expectVec(o.transform().up(), {0, 1, 0});
    EXPECT_NEAR(o.transform().eulerAngles().y, 270, 1e-3);
}

TEST(Transform, ChildrenFollowTheirParentAndRefuseCycles) {
    GameObject a("A", gSpace), b("B", gSpace);
    b.transform().setParent(&a.transform());
    a.transform().setParent(&b.transform()); // would be a cycle: ignored
    EXPECT_EQ(a.transform().parent(), nullptr);
    auto before = b.transform().chainStamp();
    a.transform().setPosition({0, 5, 0});
    EXPECT_GT(b.transform().chainStamp(), before);
    expectVec(b.transform().position(), {0, 5, 0});
}

TEST(Transform, KnowsWhetherItHasChildrenThroughEveryChange) {
    // Moves ask hasChildren() instead of the list: it must agree with the list after every
    // kind of change (a wrong false would leave the children's colliders behind).
    GameObject p("P", gSpace), q("Q", gSpace), c1("C1", gSpace);
    auto c2 = std::make_unique<GameObject>("C2", gSpace);
    Transform& t = p.transform();
    auto agrees = [&](bool want) {
        EXPECT_EQ(t.hasChildren(), want);
        EXPECT_EQ(t.children().empty(), !want);
    };
    agrees(false);
    c1.transform().setParent(&t);
    c2->transform().setParent(&t);
    agrees(true);
    c1.transform().setParent(&q.transform()); // one of two leaves
    agrees(true);
    c2.reset(); // the last one is destroyed
    agrees(false);
    EXPECT_TRUE(q.transform().hasChildren());
    c1.transform().setParent(&t);
    agrees(true);
    EXPECT_FALSE(q.transform().hasChildren());
    c1.transform().setParent(nullptr);
    agrees(false);
}

TEST(Transform, WorldPoseFollowsEveryChangeAboveIt) {
    // The world matrix is kept between changes: every kind of change up the chain must
    // reach it. The reference composes the local poses afresh.
    auto local = [](const Transform& t) {
        return glm::translate(Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(Mat4(1), t.localScale());
    };
    auto expectWorld = [&](const Transform& t) {
        Mat4 want = local(t);
        for (const Transform* p = t.parent(); p; p = p->parent())
            want = local(*p) * want;
        Mat4 got = t.localToWorld();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(got[c][r], want[c][r], 1e-4f);
        expectVec(t.position(), Vec3(want[3]));
    };
    GameObject top("Top", gSpace), other("Other", gSpace), child("Child", gSpace);
    auto middle = std::make_unique<GameObject>("Middle", gSpace);
    middle->transform().setParent(&top.transform(), false);
    child.transform().setParent(&middle->transform(), false);
    child.transform().setLocalPosition({1, 0, 0});
    expectWorld(child.transform());
    top.transform().setLocalPosition({0, 3, 0});
    expectWorld(child.transform());
    middle->transform().setLocalRotation(quatFromEuler({0, 90, 0}));
    expectWorld(child.transform());
    top.transform().setLocalScale({2, 2, 2});
    expectWorld(child.transform());
    other.transform().setLocalPosition({0, 0, -7});
    child.transform().setParent(&other.transform(), false);
    expectWorld(child.transform());
    child.transform().setParent(&middle->transform(), false);
    expectWorld(child.transform());
    middle.reset(); // the child stays where its local pose puts it
    EXPECT_EQ(child.transform().parent(), nullptr);
    expectWorld(child.transform());
    expectVec(child.transform().position(), {1, 0, 0});
}

} // namespace
} // namespace wf
