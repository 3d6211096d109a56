// Linked into the test programs of sanitizer builds only. The graphics stack loads its
// drivers with dlopen and unloads them again before LeakSanitizer reports at exit, which
// leaves their leaks as "<unknown module>" frames that no suppression can name. Keeping
// every library loaded (dlclose does nothing) lets lsan.supp name the driver libraries
// and nothing else.
#include <dlfcn.h>

extern "C" int dlclose(void*) {
    return 0;
}
