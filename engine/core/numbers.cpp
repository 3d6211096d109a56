#include "engine/core/numbers.h"

#include "engine/core/float_chars.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace wf {

const char* describe(NumberFault f) {
    switch (f) {
    case NumberFault::None:
        return "";
    case NumberFault::NotANumber:
        return "not a number";
    case NumberFault::OutOfRange:
        return "number out of range";
    case NumberFault::NotFinite:
        return "number not finite";
    case NumberFault::NotWhole:
        return "not a whole number";
    }
    return "?";
}

namespace {
// What a finished reading of the whole text says about its value.
NumberFault judge(double d) {
    if (std::isnan(d)) return NumberFault::NotFinite;
    if (std::isinf(d)) return NumberFault::NotFinite; // overflow is reported before this
    if (d != 0 && !std::isnormal(d)) return NumberFault::OutOfRange;
    return NumberFault::None;
}

// The forms from_chars does not take: a leading '+', hexadecimal, leading blanks.
NumberFault readWithStrtod(std::string_view text, double& out) {
    if (std::memchr(text.data(), '\0', text.size())) return NumberFault::NotANumber;
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return NumberFault::NotANumber;
    // ERANGE: overflow to infinity, or underflow to zero or a subnormal.
    if (errno == ERANGE) return NumberFault::OutOfRange;
    NumberFault f = judge(d);
    if (f == NumberFault::None) out = d;
    return f;
}
} // namespace

NumberFault readDouble(std::string_view text, double& out) {
    if (text.empty()) return NumberFault::NotANumber;
    // from_chars is several times cheaper than strtod and rounds the same; it stays the path
    // of every plain number.
    const char* last = text.data() + text.size();
    double d;
    auto [ptr, ec] = floatFromChars(text.data(), last, d);
    if (ptr == last && ec == std::errc::result_out_of_range) return NumberFault::OutOfRange;
    if (ptr != last || ec != std::errc()) return readWithStrtod(text, out);
    NumberFault f = judge(d);
    if (f == NumberFault::None) out = d;
    return f;
}

NumberFault readFloat(std::string_view text, float& out) {
    double d;
    NumberFault f = readDouble(text, d);
    if (f != NumberFault::None) return f;
    // IEEE conversion: a value past the largest float rounds to infinity, a tiny one to zero
    // or a subnormal.
    float r = static_cast<float>(d);
    if (std::isinf(r) || (d != 0 && !std::isnormal(r))) return NumberFault::OutOfRange;
    out = r;
    return NumberFault::None;
}

NumberFault readInteger(std::string_view text, long long lo, long long hi, long long& out) {
    if (text.empty()) return NumberFault::NotANumber;
    const char* last = text.data() + text.size();
    long long n;
    auto [ptr, ec] = std::from_chars(text.data(), last, n);
    if (ptr == last && ec == std::errc::result_out_of_range) return NumberFault::OutOfRange;
    if (ptr == last && ec == std::errc()) {
        if (n < lo || n > hi) return NumberFault::OutOfRange;
        out = n;
        return NumberFault::None;
    }
    // Any other spelling of a whole number: 1e3, 2.0, +4, 0x10.
    double d;
    NumberFault f = readDouble(text, d);
    if (f != NumberFault::None) return f;
    if (d != std::floor(d)) return NumberFault::NotWhole;
    // -2^63 and 2^63 are exact doubles: inside them the conversion is defined and exact.
    if (!(d >= -0x1p63 && d < 0x1p63)) return NumberFault::OutOfRange;
    n = static_cast<long long>(d);
    if (n < lo || n > hi) return NumberFault::OutOfRange;
    out = n;
    return NumberFault::None;
}

NumberFault readInt(std::string_view text, int& out, int lo, int hi) {
    long long n;
    NumberFault f = readInteger(text, lo, hi, n);
    if (f == NumberFault::None) out = static_cast<int>(n);
    return f;
}

} // namespace wf
