// The log: plain lines and warning lines, as written.
#pragma once

#include <string_view>

namespace wf {
void logLine(std::string_view text);
void logWarning(std::string_view text);
} // namespace wf
