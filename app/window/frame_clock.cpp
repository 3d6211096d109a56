#include "app/window/frame_clock.h"

#include "app/play.h"
#include "app/window/event_pump.h"

#include <SDL.h>

#include <algorithm>

namespace wf::play {

FrameClock::FrameClock(std::optional<double> fixedDt, bool paced)
    : fixed_(fixedDt), paced_(paced && fixedDt),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())), start_(SDL_GetPerformanceCounter()) {}

double FrameClock::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_;
}

double FrameClock::next() {
    double t = now();
    if (fixed_) {
        if (paced_) {
            if (target_ < 0 || t > target_ + *fixed_) target_ = t; // first, or fallen behind: no catching up
            // Short sleeps, so that a stop signal is heard during a long frame.
            while (t < target_ && !StopSignals::requested()) {
                SDL_Delay(static_cast<Uint32>(std::clamp((target_ - t) * 1000.0, 1.0, 50.0)));
                t = now();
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
