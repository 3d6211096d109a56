// Text as it enters and leaves the program: content must be UTF-8, and every line the
// program prints stays one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wf {

/// The offset of the first byte that is not part of well-formed UTF-8 (overlong forms,
/// surrogates and values past U+10FFFF included), or npos when all of it is.
std::size_t firstInvalidUtf8(std::string_view text);

/// `text` with its control characters written as escapes (\n, \r, \t, \xHH), so that a
/// name or link holding a line break cannot split or forge an output line.
std::string printable(std::string_view text);

} // namespace wf
