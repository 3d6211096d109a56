// Materials: shared by id within a scene; a renderer may take its own copy.
#pragma once

#include "engine/core/math.h"
#include "engine/core/values.h"

#include <string>

namespace wf {

struct Material {
    std::string id;
    std::string shader = "standard";
    Color color{1, 1, 1, 1};
    std::string texture;
    Vec2 textureOffset{0};

    Json dump() const;
};

} // namespace wf
