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

template <> struct FieldTraits<MaterialRef> {
    static FieldType type() { return {Kind::Material}; }
    static void assign(MaterialRef& m, const Value& v, Resolver& r);
    static Json dump(const MaterialRef& m);
};

} // namespace wf
