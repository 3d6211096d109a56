// The time each frame of a window session gives the game. With a fixed dt every frame
// takes exactly that (and an interactive session waits, so that a game second lasts a
// second); otherwise the time since the last frame, at most kMaxMeasuredDt, and 1/60 s for
// the first frame, which has no last one.
#pragma once

#include <cstdint>
#include <optional>

namespace wf::play {

class FrameClock {
  public:
    /// `paced`: a fixed-dt frame does not start before its time has passed.
    FrameClock(std::optional<double> fixedDt, bool paced);
    /// The next frame's dt (for a paced clock, after waiting for it).
    double next();
    /// The game was paused: the time away is not given to the next frame.
    void restart();
    bool fixed() const { return fixed_.has_value(); }

  private:
    double now() const;
    std::optional<double> fixed_;
    bool paced_;
    double frequency_;
    std::uint64_t start_;
    double last_ = -1;   // when the last frame started, in seconds of the clock; -1: none yet
    double target_ = -1; // when a paced frame may start
};

} // namespace wf::play
