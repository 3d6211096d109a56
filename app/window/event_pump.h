// The window's events between two frames: input goes to the input queue (Escape and a
// phone's Back key as the Back key), focus and minimising to the pump's state, F11 and
// Alt+Enter to fullscreen, and closing the window or a stop signal (SIGINT, SIGTERM) end
// the session.
#pragma once

namespace wf::play {

class InputQueue;
class Window;

/// While alive, SIGINT and SIGTERM ask the session to end after its frame, so that it
/// writes its outputs; a second signal, or a frame still running a few seconds after the
/// first, ends the process as the signal would have. SDL's own handlers (which only post
/// a quit event, and so never end a frame that is stuck) stay out.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    static bool requested();
};

class EventPump {
  public:
    EventPump(Window& window, InputQueue& queue) : window_(window), queue_(queue) {}
    /// Reads every waiting event.
    void poll();
    /// The window was closed, or a stop signal came.
    bool closed() const { return closed_; }
    /// The window is in the background or minimised.
    bool away() const { return !focused_ || minimised_; }
    bool minimised() const { return minimised_; }

  private:
    Window& window_;
    InputQueue& queue_;
    bool closed_ = false, focused_ = true, minimised_ = false;
};

} // namespace wf::play
