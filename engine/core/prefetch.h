// Asking the memory ahead for what a loop over scattered records reads next, so that the
// loads of several records overlap instead of waiting one after another.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wf {

inline void prefetch(const void* p) {
    __builtin_prefetch(p);
}

/// Asks for every cache line of [p, p + n).
inline void prefetch(const void* p, std::size_t n) {
    auto a = reinterpret_cast<std::uintptr_t>(p);
    for (std::uintptr_t line = a & ~std::uintptr_t(63); line < a + n; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

} // namespace wf
