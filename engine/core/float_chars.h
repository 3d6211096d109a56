// Floating-point from_chars. libc++ before 17 (the web build's toolchain) declares it
// deleted; fast_float (Debian's libfast-float-dev, header only) reads the same forms with the
// same correct rounding there.
#pragma once

#include <charconv>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#include <fast_float/fast_float.h>
#define WF_FAST_FLOAT 1
#endif

namespace wf {

inline std::from_chars_result floatFromChars(const char* first, const char* last, double& out) {
#ifdef WF_FAST_FLOAT
    auto r = fast_float::from_chars(first, last, out);
    return {r.ptr, r.ec};
#else
    return std::from_chars(first, last, out);
#endif
}

} // namespace wf
