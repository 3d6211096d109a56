// The desktop around the window: where preferences live and how links open.
#pragma once

#include <string>
#include <vector>

namespace wf::play {

/// The preferences file in the user's data folder: $XDG_DATA_HOME/wayfinder/prefs.json, or
/// ~/.local/share/wayfinder/prefs.json when XDG_DATA_HOME is unset or not absolute.
/// Empty when there is no home folder either.
std::string userPrefsPath();

/// Starts a program with these arguments, detached from the game and without a shell, so
/// no argument can be read as a command. Returns false when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv);

/// Opens a link in the user's browser through `xdg-open`. The engine has already
/// checked that it is an http(s) link.
bool openInBrowser(const std::string& url);

} // namespace wf::play
