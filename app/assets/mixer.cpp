#include "app/assets/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace wf::assets {

namespace {

/// Runs `f` with standard error silenced: the sound libraries print pages of their own
/// about a missing card, where one line of ours says it all.
template <class F> auto quietly(F&& f) {
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    auto result = f();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return result;
}

/// Opens SDL's audio and the mixer on it, with `driver` (null: SDL's choice, which the
/// SDL_AUDIODRIVER variable may make); empty when it opened, else why not.
std::string openOn(const char* driver, int rate, int channels, int bufferSamples) {
    // SDL takes the driver from a hint; overriding it wins over the variable, and the reset
    // leaves the variable in charge again for whatever opens next in this process.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    // SDL's audio brings its event loop, whose signal handlers would turn Ctrl-C into a quit
    // event that nobody reads here.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    int status = quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); });
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (status != 0) return SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    if (quietly([=] { return Mix_OpenAudio(rate, MIX_DEFAULT_FORMAT, channels, bufferSamples); }) != 0) {
        std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    Mix_AllocateChannels(32);
    return {};
}

} // namespace

void ClipFree::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

Mixer::~Mixer() {
    close();
}

void Mixer::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

bool Mixer::open(Output output, std::string& error) {
    if (open_) return true;
    if (output == Output::Device) {
        std::string why = openOn(nullptr, 44100, 2, 1024);
        if (why.empty()) return open_ = true;
        std::cerr << "warning: no sound device (" << why << "); the game plays silent\n";
    }
    // Nobody listens: a low mono rate spares most of the conversion of every clip, and
    // short buffers a wait when closing (the driver's thread sleeps a buffer at a time).
    error = openOn("dummy", 22050, 1, 256);
    return open_ = error.empty();
}

Clip Mixer::decode(const std::string& path, std::string& error) const {
    if (!open_) {
        error = "no sound output to read it for";
        return nullptr;
    }
    Clip c(Mix_LoadWAV(path.c_str()));
    if (!c) error = Mix_GetError();
    return c;
}

} // namespace wf::assets
