// The window's frame clock on a clock of the test's own: what each frame is given, and
// when a paced frame starts.
#ifdef WF_HAS_WINDOW

#include "app/play.h"
#include "app/window/frame_clock.h"

#include <gtest/gtest.h>

namespace wf::play {
namespace {

struct FakeTime {
    double t = 100;
    int sleeps = 0;
    TimeSource source() {
        return {[this] { return t; },
                [this](double s) {
                    t += s;
                    ++sleeps;
                }};
    }
};

TEST(FrameClock, MeasuredFramesAreTheTimeBetweenThemWithinLimits) {
    FakeTime time;
    FrameClock clock(std::nullopt, true, time.source());
    EXPECT_DOUBLE_EQ(clock.next(), 1.0 / 60); // the first has no last frame
    time.t += 0.03;
    EXPECT_NEAR(clock.next(), 0.03, 1e-9);
    time.t += 5; // the window dragged: the stall is not simulated
    EXPECT_DOUBLE_EQ(clock.next(), kMaxMeasuredDt);
    EXPECT_DOUBLE_EQ(clock.next(), 1e-4); // no time at all is still some
    time.t += 2;
    clock.restart(); // paused meanwhile
    EXPECT_DOUBLE_EQ(clock.next(), 1.0 / 60);
    EXPECT_EQ(time.sleeps, 0);
}

TEST(FrameClock, AFixedDtIsEveryFramesAndOnlyAPacedClockWaitsForIt) {
    FakeTime time;
    FrameClock fast(0.02, false, time.source());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fast.next(), 0.02);
    time.t += 7;
    EXPECT_EQ(fast.next(), 0.02);
    EXPECT_EQ(time.sleeps, 0);

    FrameClock paced(0.02, true, time.source());
    double first = time.t;
    std::vector<double> starts;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(paced.next(), 0.02);
        starts.push_back(time.t - first);
        time.t += 0.005; // the frame's own work
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(starts[i], 0.02 * i, 1e-9);
    // A frame two seconds late starts at once, and the next a frame after it: no burst of
    // frames to catch up.
    time.t += 2;
    double late = time.t;
    paced.next();
    EXPECT_EQ(time.t, late);
    time.t += 0.005;
    paced.next();
    EXPECT_NEAR(time.t - late, 0.02, 1e-9);
}

} // namespace
} // namespace wf::play

#endif
