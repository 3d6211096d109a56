// The one reader of YAML text (scene files, game.yaml, script arguments): libyaml's event
// parser straight into a Value tree. Its marks give every value and every fault a line.
#pragma once

#include "engine/core/values.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace wf {

/// Why a text does not read: the 1-based line and what is wrong there.
struct YamlFault {
    int line = 0;
    std::string message;
};

/// Reads `text` into `out`: mappings, lists and scalars with 1-based lines; a quoted or block
/// scalar is `quoted` (always a string); `~`, `null`, `Null`, `NULL` and empty values are
/// nulls, and an empty value has the line of the token after it; aliases are expanded to
/// copies of their anchors. A text with no document is a null of line 0. Returns false,
/// with `fault` and `out` untouched, when libyaml refuses the text, and for a tag, a second
/// document, a byte order mark past the first bytes, a list or mapping as a key, an alias
/// with no anchor before it, and for a tree deeper than 256 levels or larger than 500,000
/// values with its aliases expanded (an alias inside its own anchor is always past them).
bool readYaml(std::string_view text, Value& out, YamlFault& fault);

/// The line libyaml counts byte `offset` of `text` on (its breaks are "\r\n", '\r', '\n',
/// NEL, LS and PS); `text.size()` gives the last line.
int yamlLineAt(std::string_view text, std::size_t offset);

} // namespace wf
