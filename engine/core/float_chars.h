// Floating-point from_chars and to_chars. libc++ before 17 (the web build's toolchain)
// declares both deleted. There, fast_float (Debian's libfast-float-dev, header only) reads the
// same forms with the same correct rounding, and the shortest %g text that reads back equal
// stands for to_chars' shortest form.
#pragma once

#include <charconv>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fast_float/fast_float.h>
#define WF_NO_FLOAT_CHARCONV 1
#endif

namespace wf {

inline std::from_chars_result floatFromChars(const char* first, const char* last, double& out) {
#ifdef WF_NO_FLOAT_CHARCONV
    double d = 0;
    auto r = fast_float::from_chars(first, last, d);
    if (r.ec != std::errc()) return {r.ptr, r.ec};
    // fast_float 3.9 rounds a number too large to infinity and one too small to zero without
    // a word; from_chars says result_out_of_range and leaves `out` alone.
    const char* p = first + (first != r.ptr && *first == '-');
    bool numeric = p != r.ptr && (*p == '.' || (*p >= '0' && *p <= '9'));
    bool nonzero = false;
    for (; p != r.ptr && *p != 'e' && *p != 'E'; ++p)
        nonzero |= *p >= '1' && *p <= '9';
    if (numeric && (d == HUGE_VAL || d == -HUGE_VAL || (d == 0 && nonzero)))
        return {r.ptr, std::errc::result_out_of_range};
    out = d;
    return {r.ptr, r.ec};
#else
    return std::from_chars(first, last, out);
#endif
}

/// The shortest text that reads back as the same double.
inline std::string shortestText(double v) {
    char buf[32];
#ifdef WF_NO_FLOAT_CHARCONV
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
#else
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#endif
}

} // namespace wf
