#include "app/play.h"

#include <iostream>

namespace wf {
// Replaced by the windowed front end.
int runPlay(const PlayOptions&) {
    std::cerr << "wayfinder play: no window support in this build; use 'wayfinder run'\n";
    return 2;
}
} // namespace wf
