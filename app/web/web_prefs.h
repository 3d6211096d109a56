// The preferences file in the browser's persistent storage. The file system under /prefs is
// emscripten's IDBFS: files live in memory and FS.syncfs copies the changes to IndexedDB in one
// transaction, which a closed tab or a reload either completes or never starts. Prefs already
// replaces its file atomically (a temporary file, then a rename), so after each write the
// store holds the old file or the new one, never a part of either. pre.js mounts the folder
// and reads the store before the game starts.
#pragma once

#include <map>
#include <string>

namespace wf {
class Prefs;
}

namespace wf::web {

class PrefsSync {
  public:
    /// The values the store held when the game started.
    void opened(const Prefs& prefs);
    /// Copies the folder to IndexedDB when the store's values changed since the last copy
    /// (the engine writes the file at the end of the frame that changed them), or when asked.
    void afterFrame(const Prefs& prefs);
    void request() { requested_ = true; }

  private:
    std::map<std::string, int> synced_;
    bool requested_ = false;
};

} // namespace wf::web
