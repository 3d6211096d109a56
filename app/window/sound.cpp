#include "app/window/sound.h"

#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace wf::play {

Sound::~Sound() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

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
} // namespace

void Sound::open() {
    if (open_) return;
    std::string why;
    if (quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
        why = SDL_GetError();
    } else {
        Mix_Init(MIX_INIT_OGG);
        if (quietly([] { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024); }) != 0) {
            why = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            Mix_AllocateChannels(32);
            open_ = true;
            return;
        }
    }
    std::cerr << "warning: no sound device (" << why << "); the game plays silent\n";
}

void Sound::preload(const ProjectDesc& project) {
    dir_ = project.dir;
    if (!open_) return;
    for (const AssetUse& use : collectAssets(project))
        if (use.kind == AssetUse::Kind::Clip && !chunks_.count(use.path))
            chunk(use.path, use.file + ":" + std::to_string(use.line) + ": ");
}

Mix_Chunk* Sound::chunk(const std::string& path, const std::string& where) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    std::string full = (std::filesystem::path(dir_) / path).string();
    Mix_Chunk* c = Mix_LoadWAV(full.c_str());
    if (!c)
        std::cerr << "warning: " << where << "cannot decode sound clip '" << path << "': " << Mix_GetError()
                  << '\n';
    chunks_[path] = c;
    return c;
}

void Sound::play(const std::string& path, float volume, bool loop, const void* source) {
    if (!open_) return;
    Mix_Chunk* c = chunk(path, "");
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return; // every channel busy: this sound is dropped
    Channel& ch = channels_[channel];
    ch = {source, std::clamp(volume, 0.0f, 1.0f), isMusic(path)};
    applyVolume(channel, ch);
}

void Sound::applyVolume(int channel, const Channel& c) const {
    Mix_Volume(channel, static_cast<int>(c.volume * (c.music ? music_ : effects_) * MIX_MAX_VOLUME));
}

void Sound::setMix(float music, float effects) {
    music_ = std::clamp(music, 0.0f, 1.0f);
    effects_ = std::clamp(effects, 0.0f, 1.0f);
    if (!open_) return;
    for (auto& [channel, c] : channels_)
        applyVolume(channel, c);
}

void Sound::stop(const void* source) {
    if (!open_ || !source) return;
    for (auto& [channel, c] : channels_)
        if (c.source == source) {
            // A finished channel may have been reused by another source since.
            if (Mix_Playing(channel)) Mix_HaltChannel(channel);
            c.source = nullptr;
        }
}

} // namespace wf::play
