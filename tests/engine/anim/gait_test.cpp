// Gaits: a character's body bobs and sways while its object moves over the ground, with a
// footstep clip a stride, and breathes while it stands; its colliders' object never moves.
#include "engine/anim/gait.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace wf {
namespace {

using test::TestGame;

const char* kWalker = R"(
objects:
  - name: Walker
    id: walker
    components:
      - {type: Gait, body: model, stride: 1, steps: [sounds/l.wav, sounds/r.wav]}
    children:
      - name: Model
        id: model
        position: [0, 0.5, 0]
)";

/// Moves the walker `speed` metres a second along z for n frames (dt 0.02), recording the
/// model's height above its rest, its roll and its scale.
struct Track {
    float minY = 1e9f, maxY = -1e9f, maxRoll = 0, minScale = 1e9f, maxScale = -1e9f;
};
Track walk(TestGame& g, float speed, int n) {
    Track t;
    for (int k = 0; k < n; ++k) {
        g.step([&] {
            Transform& w = g.obj("walker")->transform();
            w.setPosition(w.position() + Vec3(0, 0, speed * 0.02f));
        });
        Transform& m = g.obj("model")->transform();
        float y = m.localPosition().y - 0.5f;
        t.minY = std::min(t.minY, y);
        t.maxY = std::max(t.maxY, y);
        t.maxRoll = std::max(t.maxRoll, std::abs(m.right().y));
        t.minScale = std::min(t.minScale, m.localScale().x);
        t.maxScale = std::max(t.maxScale, m.localScale().x);
    }
    return t;
}

TEST(Gait, WalkingBobsSwaysAndSteps) {
    TestGame g({{"Main", kWalker}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    Track t = walk(g, 4, 150); // 3 s at 4 m/s, 1 m strides: about 12 steps
    EXPECT_GT(t.maxY, 0.06f);
    EXPECT_GE(t.minY, -1e-4f);                          // a lift, never a sink
    EXPECT_GT(t.maxRoll, std::sin(glm::radians(3.0f))); // swaying side to side
    int left = g.count("audio: Walker sounds/l.wav"), right = g.count("audio: Walker sounds/r.wav");
    EXPECT_GE(left + right, 10);
    EXPECT_LE(left + right, 12);
    EXPECT_LE(std::abs(left - right), 1); // in turn
    EXPECT_NEAR(g.comp<Gait>("walker")->speed, 4, 0.05);
    // The walker's own object only goes where it was put.
    EXPECT_NEAR(g.obj("walker")->transform().position().y, 0, 1e-6);
}

TEST(Gait, StandingBreathesAndSettles) {
    TestGame g({{"Main", kWalker}});
    ASSERT_TRUE(g.ok());
    walk(g, 4, 50);
    g.clearEvents();
    walk(g, 0, 60); // the walk dies away
    Track still = walk(g, 0, 200);
    EXPECT_EQ(g.count("audio: Walker sounds/l.wav") + g.count("audio: Walker sounds/r.wav"), 0);
    EXPECT_LT(still.maxY, 0.005f);
    EXPECT_LT(still.maxRoll, 0.01f);
    // A breath: the scale swells and ebbs by about the setting (0.02).
    EXPECT_GT(still.maxScale, 1.012f);
    EXPECT_LT(still.minScale, 0.988f);
    EXPECT_LT(still.maxScale, 1.021f);
}

TEST(Gait, TeleportsAndPausesAreNoWalk) {
    TestGame g({{"Main", kWalker}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    g.run(20, "1 move walker 0 0 50\n10 move walker 0 0 100");
    EXPECT_EQ(g.count("audio: Walker sounds/l.wav"), 0);
    EXPECT_LT(g.comp<Gait>("walker")->walking, 0.01f);
    // Switched off, the body goes back to its rest pose.
    walk(g, 4, 40);
    g.step([&] { g.comp<Gait>("walker")->setEnabled(false); });
    Transform& m = g.obj("model")->transform();
    EXPECT_NEAR(m.localPosition().y, 0.5f, 1e-5);
    EXPECT_NEAR(m.right().y, 0, 1e-5);
    EXPECT_NEAR(m.localScale().x, 1, 1e-5);
}

} // namespace
} // namespace wf
