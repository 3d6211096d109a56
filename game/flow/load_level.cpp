#include "game/flow/load_level.h"

namespace wf {

void LoadLevel::reflect(TypeBuilder<LoadLevel>& t) {
    reflectCommands(t);
}

} // namespace wf
