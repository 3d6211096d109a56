// The one reader of numbers written by people: content values, script words, preferences and
// command-line options. It reads the whole text or nothing, never throws, and says why a text
// is not a usable number, so that every caller reports the same faults in the same words.
#pragma once

#include <climits>
#include <string_view>

namespace wf {

enum class NumberFault {
    None,
    NotANumber, // empty, a word, trailing characters (a NUL byte too)
    OutOfRange, // too large for the type, or a nonzero value too small for it (rounds to zero or to a
                // subnormal)
    NotFinite,  // inf, nan
    NotWhole,   // a fraction where an integer is wanted
};

/// A few words for the fault: "not a number", "number out of range", ...; "" for None.
const char* describe(NumberFault f);

// Accepted: what from_chars reads (decimal, with fraction and exponent; a leading zero is not
// octal), and what strtod alone adds: a leading '+', hexadecimal (0x10, 0x1p-3). `out` is
// set only when the result is None.

/// A finite double of normal size, or zero.
NumberFault readDouble(std::string_view text, double& out);
/// A double that fits a float the same way.
NumberFault readFloat(std::string_view text, float& out);
/// A whole number lo..hi, exact. Any number spelling that is whole counts (1e3 is 1000).
NumberFault readInteger(std::string_view text, long long lo, long long hi, long long& out);

/// readInteger for a 32-bit int, lo..hi (by default every int).
NumberFault readInt(std::string_view text, int& out, int lo = INT_MIN, int hi = INT_MAX);

} // namespace wf
