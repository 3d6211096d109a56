// A fast reader for the plain form of YAML that content files are written in. yaml-cpp
// spends well over a thousand instructions a byte building its node graph; this reader
// goes straight to a Value tree in one pass over the text.
#pragma once

#include "engine/core/values.h"

#include <string_view>

namespace wf {

/// Reads `text` into `out` exactly as yaml-cpp would (same tree, same lines, same quoted
/// flags) when the text keeps to the simple form: block mappings and sequences, one-line
/// flow lists and maps, one-line plain and quoted scalars without escapes, comments.
/// Returns false for anything else, valid YAML or not, leaving `out` unspecified: the
/// caller then reads the text with yaml-cpp, which also words any error.
bool readSimpleYaml(std::string_view text, Value& out);

} // namespace wf
