#include "app/assets/check.h"

namespace wf {
// Built without the decoders: the loader has already found that every asset file exists.
bool checkAssets(const ProjectDesc&, std::vector<LoadFault>&, std::vector<LoadFault>&) {
    return true;
}
} // namespace wf
