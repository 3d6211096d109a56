// `play --record`: what reached the game, frame by frame, written as an input script that
// `wayfinder run` replays to the same state. The first line is a comment with the command
// that replays it (scene, dt, seed and frames of the session); notes on what a replay
// cannot repeat follow as comments.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace wf {

/// What the replay command names besides the script.
struct ReplaySettings {
    std::string project; // empty: the bundled game
    std::string scene;
    double dt = 0;
    unsigned seed = 0;
};

/// `wayfinder run ARGS` that replays `script` under `settings` for `frames` frames (none:
/// run's default), each argument quoted for a POSIX shell when it needs it.
std::string replayCommand(const ReplaySettings& settings, const std::string& script, int frames = -1);

class Recorder {
  public:
    /// Starts the file: the replay command (without a frame count, as the session has not
    /// ended) and the notes. False, with `error`, when the file cannot be written.
    bool open(const std::string& path, const ReplaySettings& settings, std::vector<std::string> notes,
              std::string& error);
    bool isOpen() const { return out_.is_open(); }
    /// One action of the script language ("key A down") in this frame.
    void add(int frame, const std::string& action);
    /// Puts the lines so far in the file, so that a session that dies keeps them.
    void flush();
    /// A note that replays will differ (said once however often it is added).
    void note(const std::string& text);
    /// Writes the file whole with the command that replays its `frames` frames; false,
    /// with `error`, when it cannot.
    bool finish(int frames, std::string& error);

  private:
    std::string header(int frames) const;
    std::string path_;
    ReplaySettings settings_;
    std::vector<std::string> notes_;
    std::string body_;
    std::ofstream out_;
};

} // namespace wf
