#include "app/window/frame_clock.h"

#include "app/play.h"
#include "app/window/event_pump.h"

#include <SDL.h>

#include <algorithm>

namespace wf::play {

TimeSource sdlTime() {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return {[=] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency; },
            [](double s) { SDL_Delay(static_cast<Uint32>(std::max(1.0, s * 1000.0))); }};
}

FrameClock::FrameClock(std::optional<double> fixedDt, bool paced, TimeSource time)
    : fixed_(fixedDt), paced_(paced && fixedDt), time_(std::move(time)) {}

double FrameClock::next() {
    double t = time_.now();
    if (fixed_) {
        if (paced_) {
            // Fallen behind by more than a frame: go on from now, without a burst of frames
            // to catch up.
            if (target_ < 0 || t > target_ + *fixed_) target_ = t;
            // Short sleeps, so that a stop signal is heard during a long frame.
            while (t < target_ && !StopSignals::requested()) {
                time_.sleep(std::min(target_ - t, 0.05));
                t = time_.now();
            }
            target_ += *fixed_;
        }
        return *fixed_;
    }
    double dt = last_ < 0 ? 1.0 / 60 : std::clamp(t - last_, 1e-4, kMaxMeasuredDt);
    last_ = t;
    return dt;
}

void FrameClock::restart() {
    last_ = -1;
    target_ = -1;
}

} // namespace wf::play
