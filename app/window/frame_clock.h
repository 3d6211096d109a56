// The time each frame of a window session gives the game. With a fixed dt every frame
// takes exactly that (and an interactive session waits, so that a game second lasts a
// second); otherwise the time since the last frame, at most kMaxMeasuredDt, and 1/60 s for
// the first frame, which has no last one.
#pragma once

#include <functional>
#include <optional>

namespace wf::play {

/// Where a clock reads the time (seconds from any start) and how it waits.
struct TimeSource {
    std::function<double()> now;
    std::function<void(double seconds)> sleep;
};
/// SDL's performance counter and SDL_Delay.
TimeSource sdlTime();

class FrameClock {
  public:
    /// `paced`: a fixed-dt frame does not start before its time has passed.
    FrameClock(std::optional<double> fixedDt, bool paced, TimeSource time = sdlTime());
    /// The next frame's dt (for a paced clock, after waiting for it).
    double next();
    /// The game was paused: the time away is not given to the next frame.
    void restart();

  private:
    std::optional<double> fixed_;
    bool paced_;
    TimeSource time_;
    double last_ = -1;   // when the last frame started; -1: none yet
    double target_ = -1; // when a paced frame may start; -1: at once
};

} // namespace wf::play
