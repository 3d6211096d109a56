// The preferences store: integers by key that survive runs.
//
// Backed by a JSON file of integers when a path is given. Changes are written at the end
// of the frame in which they happened and on save(), always atomically (temporary file,
// flush, rename, flush of the folder), so a crash leaves the old or the new content, never
// a mix. A file that does not parse is moved aside under a new name with one warning, and
// the store starts empty. A write that fails (a full disk, a folder that cannot be made)
// leaves the file as it was and warns once through the running engine; the values stay in
// memory and the next change tries again. A path that is not a regular file (a folder, a
// device) is never written.
#pragma once

#include <map>
#include <string>

namespace wf {

class Prefs {
  public:
    Prefs() = default; // in memory only
    explicit Prefs(std::string path) : path_(std::move(path)) {}

    /// Reads the file; returns a warning text when it had to be moved aside, else "".
    std::string open();

    int getInt(const std::string& key, int defaultValue) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value);
    void deleteAll();
    /// Writes now (if backed by a file).
    void save();
    /// Writes if anything changed since the last write; the engine calls it every frame.
    void flushIfChanged();

    const std::map<std::string, int>& values() const { return values_; }
    const std::string& path() const { return path_; }
    /// Why the last write failed ("" when it succeeded or none was tried).
    const std::string& lastWriteError() const { return lastWriteError_; }

  private:
    void write();
    std::string path_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
    bool writable_ = true; // false when the path must never be written over
    bool failing_ = false; // the last write failed (and was reported)
    std::string lastWriteError_;
};

namespace prefs {
int getInt(const std::string& key, int defaultValue = 0);
void setInt(const std::string& key, int value);
bool hasKey(const std::string& key);
void deleteAll();
void save();
} // namespace prefs

} // namespace wf
