// Whether every line a Value tree names is a line of its text: the YAML reader's promise,
// checked by its tests and its fuzz target.
#pragma once

#include "engine/core/values.h"

namespace wf::test {

/// Every value of `v` is on a line 1..lines.
inline bool linesWithin(const Value& v, int lines) {
    if (v.line < 1 || v.line > lines) return false;
    for (auto& i : v.items)
        if (!linesWithin(i, lines)) return false;
    for (auto& [k, i] : v.entries)
        if (!linesWithin(i, lines)) return false;
    return true;
}

} // namespace wf::test
