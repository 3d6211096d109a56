/*
 * Drains SDL's event queue once per call and turns stop signals into an orderly close. The signal
 * handlers only record the signal and arm an alarm; poll reads that record through
 * StopSignals::requested after the queue is empty, and sets the same flag as a closed window.
 * Nothing here clears that flag again, so a close is final for the pump. The handlers share
 * file-wide state, so only one StopSignals may be alive at a time.
 */
#include "app/window/event_pump.h"

#include "app/window/input_queue.h"
#include "app/window/window.h"

#include <SDL.h>

#include <csignal>
#include <signal.h>
#include <unistd.h>

namespace wf::play {

namespace {

/// The time a frame has to finish after a stop signal before the signal ends the process.
constexpr unsigned kStopGraceSeconds = 5;

volatile std::sig_atomic_t stopSignal = 0;
// A second live StopSignals would overwrite these with the first one's handlers, and the originals
// would be lost.
struct sigaction savedInt, savedTerm, savedAlarm;

// A signal is blocked while its own handler runs, so from onStop a raise of the same signal takes
// effect when the handler returns; from onAlarm it acts at once.
void endBy(int sig) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

extern "C" void onAlarm(int) {
    endBy(stopSignal ? stopSignal : SIGTERM);
}

extern "C" void onStop(int sig) {
    if (stopSignal) endBy(sig);
    stopSignal = sig;
    ::alarm(kStopGraceSeconds);
}

void handle(int sig, void (*handler)(int), struct sigaction* saved) {
    struct sigaction a {};
    a.sa_handler = handler;
    sigemptyset(&a.sa_mask);
    // System calls that a signal interrupts are resumed where the system allows it, rather than
    // failing with EINTR.
    a.sa_flags = SA_RESTART;
    sigaction(sig, &a, saved);
}

} // namespace

StopSignals::StopSignals() {
    stopSignal = 0;
    // SDL reads this hint when its event handling starts, so construct this object before
    // initialising SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The alarm handler goes in before the stop handlers, since onStop arms the alarm at once and
    // an unhandled SIGALRM ends the process as SIGALRM.
    handle(SIGALRM, onAlarm, &savedAlarm);
    handle(SIGINT, onStop, &savedInt);
    handle(SIGTERM, onStop, &savedTerm);
}

// Cancels the pending alarm first: firing after the old SIGALRM action is back, it could end a
// process that had stopped in time.
StopSignals::~StopSignals() {
    ::alarm(0);
    sigaction(SIGINT, &savedInt, nullptr);
    sigaction(SIGTERM, &savedTerm, nullptr);
    sigaction(SIGALRM, &savedAlarm, nullptr);
    stopSignal = 0;
}

bool StopSignals::requested() {
    return stopSignal != 0;
}

void EventPump::poll() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                // Key releases made while another window has the focus do not arrive here, so held
                // input would otherwise stay held.
                queue_.releaseAll();
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
            } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                minimised_ = true;
            } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                       ev.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                minimised_ = false;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.repeat) break;
            bool down = ev.type == SDL_KEYDOWN;
            SDL_Keycode sym = ev.key.keysym.sym;
            bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
            if (sym == SDLK_F11 || (enter && (ev.key.keysym.mod & KMOD_ALT))) {
                if (down) window_.toggleFullscreen();
                break;
            }
            if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK || ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                queue_.back(down);
                break;
            }
            queue_.key(keyName(sym), down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events; the finger events below already cover
            // those.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            queue_.mouseButton(
                ev.type == SDL_MOUSEBUTTONDOWN,
                windowToScreen(Vec2(ev.button.x, ev.button.y), window_.windowSize(), window_.pixelSize()));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            queue_.mouseMove(
                windowToScreen(Vec2(ev.motion.x, ev.motion.y), window_.windowSize(), window_.pixelSize()));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                         : TouchPhase::Moved;
            // Joins device and finger into one number, so that finger 5 on device 2 gives 2 *
            // 1000003 + 5 = 2000011, and on device 3 gives 3000014.
            long long id = static_cast<long long>(ev.tfinger.touchId) * 1000003LL +
                           static_cast<long long>(ev.tfinger.fingerId);
            queue_.finger(id, phase, fingerToScreen(Vec2(ev.tfinger.x, ev.tfinger.y), window_.pixelSize()));
            break;
        }
        default:
            break;
        }
    }
    if (StopSignals::requested()) closed_ = true;
}

} // namespace wf::play
