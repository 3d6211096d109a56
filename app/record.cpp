/*
 * Writes a play session as an input script while it runs, and once more as a whole at its end.
 * Each action goes both to the open file and to a copy in memory; the finished file is built from
 * that copy under a new header, because the first line names the frame count, known only then.
 * open must come first, as it sets the path and settings the header needs.
 */
#include "app/record.h"

#include "engine/core/float_chars.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wf {

namespace {

// Letters, digits and the listed signs pass as they are; other text, the empty string included,
// goes in single quotes. A quote inside closes the quoting, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
std::string quoted(const std::string& arg) {
    bool plain = !arg.empty() && std::all_of(arg.begin(), arg.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_./-+=:,@%", c);
    });
    if (plain) return arg;
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

/// The shortest text that reads back as the same double, so that the replay's frames take
/// exactly the recorded time.
std::string exact(double v) {
    return shortestText(v);
}

} // namespace

std::string replayCommand(const ReplaySettings& s, const std::string& script, int frames) {
    std::string c = "wayfinder run";
    if (!s.project.empty()) c += " --project " + quoted(s.project);
    c += " --scene " + quoted(s.scene) + " --input " + quoted(script) + " --dt " + exact(s.dt) + " --seed " +
         std::to_string(s.seed);
    if (frames >= 0) c += " --frames " + std::to_string(frames);
    return c;
}

std::string Recorder::header(int frames) const {
    std::string h = "# wayfinder play --record: ";
    h += frames >= 0 ? "replay with: " : "the session did not end; replay what it recorded with: ";
    h += replayCommand(settings_, path_, frames) + '\n';
    for (const std::string& n : notes_)
        h += "# " + n + '\n';
    return h;
}

bool Recorder::open(const std::string& path, const ReplaySettings& settings, std::vector<std::string> notes,
                    std::string& error) {
    path_ = path;
    settings_ = settings;
    notes_ = std::move(notes);
    out_.open(path, std::ios::binary | std::ios::trunc);
    // The flush brings a write error out now, for the test below, and not in the middle of the
    // session. The count of -1 leaves --frames out of the command.
    if (out_) out_ << header(-1) << std::flush;
    if (!out_) {
        error = path + ": cannot write the recording (" + std::strerror(errno) + ")";
        out_.close();
        return false;
    }
    return true;
}

void Recorder::add(int frame, const std::string& action) {
    std::string line = std::to_string(frame) + ' ' + action + '\n';
    body_ += line;
    if (out_.is_open()) out_ << line;
}

void Recorder::flush() {
    if (out_.is_open()) out_.flush();
}

void Recorder::note(const std::string& text) {
    // A note added after open reaches the file through finish, which builds the header anew.
    if (std::find(notes_.begin(), notes_.end(), text) == notes_.end()) notes_.push_back(text);
}

bool Recorder::finish(int frames, std::string& error) {
    out_.close();
    // Replaced whole, so that the file holds either the running session's lines or the
    // finished recording.
    std::string tmp = path_ + ".tmp";
    {
        // This stream lives in a block of its own, so that the file is closed before it is
        // renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << header(frames) << body_;
        f.flush();
        if (!f) {
            error = path_ + ": cannot write the recording";
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        error = path_ + ": cannot write the recording (" + std::strerror(errno) + ")";
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace wf
