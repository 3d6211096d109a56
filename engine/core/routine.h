// Timed routines as C++20 coroutines.
//
//   Routine cooldown() { onCD = true; co_await wait(1.0f); onCD = false; }
//   startRoutine(cooldown());
//
// The first step runs inside startRoutine up to the first co_await; the engine resumes the
// routine once the game time has advanced by the wait (waits are in scaled game seconds).
#pragma once

#include "engine/core/coroutine_std.h"
#include <exception>
#include <utility>

namespace wf {

class Routine {
  public:
    struct promise_type {
        double wakeAt = 0; // game time at which the routine may resume
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

/// Awaitable pause of a routine for `seconds` of game time.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline Wait wait(float seconds) {
    return Wait{seconds};
}

} // namespace wf
