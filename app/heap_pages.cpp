// Linked into the program and the benchmarks with mimalloc: the heap asks the system for 2 MiB
// pages where it lets a process have them (Linux's transparent huge pages on request). A scene
// of tens of thousands of objects spreads each frame's reads over more 4 KiB pages than the
// processor's address cache holds; in large pages the same reads need a few hundred entries.
#include <mimalloc.h>

// Ahead of every other initializer of the executable, so that what they allocate is in large
// pages too (the allocator itself starts earlier, with its library).
[[gnu::constructor(101)]] static void largeHeapPages() {
    mi_option_enable(mi_option_large_os_pages);
}
