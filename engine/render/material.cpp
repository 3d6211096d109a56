/*
 * Reads and writes material references as ids, and writes a material's own values as JSON.
 */
#include "engine/render/material.h"

namespace wf {

void FieldTraits<MaterialRef>::assign(MaterialRef& m, const Value& v, Resolver& r) {
    // Cleared first, so a null value leaves the reference empty instead of keeping the earlier
    // material.
    m.reset();
    if (v.isNull()) return;
    needScalar(v, "a material id");
    m = r.material(v.text);
    if (!m) throw ValueError(v.line, "no material with id '" + v.text + "'");
}

Json FieldTraits<MaterialRef>::dump(const MaterialRef& m) {
    return m ? Json(m->id) : Json();
}

Json Material::dump() const {
    Json j = {{"shader", shader}, {"color", vecJson(&color.x, 4)}};
    if (!texture.empty()) j["texture"] = texture;
    j["textureOffset"] = vecJson(&textureOffset.x, 2);
    return j;
}

} // namespace wf
