// The fast way into a content file: libyaml's event parser straight into a Value tree.
// yaml-cpp spends well over a thousand instructions a byte building its node graph; the
// loader still uses it for what this reader leaves alone, and for the wording of faults.
#pragma once

#include "engine/core/values.h"

#include <string_view>

namespace wf {

/// Reads `text` into `out` exactly as the loader's yaml-cpp path would (same tree, same
/// 1-based lines, same quoted flags, nulls and empty values). Returns false, leaving `out`
/// untouched, for anything it cannot promise that for: text libyaml refuses, anchors and
/// aliases, tags, directives, more than one document, null or collection keys, very deep or
/// very large trees, line breaks other than '\n', and the few forms the two parsers read
/// differently (see the .cpp). The caller then reads the text with yaml-cpp, which also
/// words any fault.
bool readFastYaml(std::string_view text, Value& out);

} // namespace wf
