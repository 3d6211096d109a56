/*
 * Builds JSON values for two readers: the state of a running engine, and the catalogue of
 * registered component types. Both walk the field tables kept with each type, so a field
 * registered there shows up in the dump and in the catalogue with no change here. The functions
 * only build and return the value; writing it out is left to the caller.
 */
#include "app/dump.h"

#include "engine/core/reflect.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"

namespace wf {

namespace {
// Hands over the address of x with a count of 3, so x, y and z must lie next to each other in
// Vec3, in that order.
Json vec3(const Vec3& v) {
    return vecJson(&v.x, 3);
}
} // namespace

Json dumpState(Engine& e) {
    Json j;
    j["frame"] = e.frame();
    // The clock is narrowed to float, so two times closer together than a float can tell apart are
    // written the same.
    j["time"] = floatJson(static_cast<float>(e.time()));
    j["scene"] = {{"name", e.scene().name()}, {"index", e.scene().buildIndex()}};
    Json prefs = Json::object();
    for (auto& [k, v] : e.prefs().values())
        prefs[k] = v;
    j["prefs"] = prefs;
    Json counters = Json::object();
    for (auto& [name, value] : e.counters())
        counters[name] = value;
    j["counters"] = counters;
    Json mats = Json::object();
    for (auto& m : e.scene().materials())
        mats[m->id] = m->dump();
    j["materials"] = mats;
    Json objs = Json::array();
    for (auto& o : e.scene().objects()) {
        const Transform& t = o->transform();
        // The list is flat: a child names its parent by id and a root has null there, which is
        // enough to rebuild the tree.
        Json oj = {{"id", o->id},
                   {"name", o->name},
                   {"tag", o->tag},
                   {"layer", o->layer},
                   {"active", o->activeSelf()},
                   {"activeInHierarchy", o->activeInHierarchy()},
                   {"parent", t.parent() ? Json(t.parent()->gameObject().id) : Json()},
                   {"position", vec3(t.position())},
                   {"rotation", vec3(t.eulerAngles())},
                   {"localPosition", vec3(t.localPosition())},
                   {"localScale", vec3(t.localScale())}};
        Json comps = Json::array();
        for (auto& c : o->components()) {
            Json fields = Json::object();
            for (auto& f : c->type().fields)
                fields[f.name] = f.dump(*c);
            comps.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        oj["components"] = comps;
        objs.push_back(oj);
    }
    j["objects"] = objs;
    return j;
}

Json describeComponents() {
    Json out = Json::array();
    for (auto& t : Registry::get().types()) {
        // Defaults are read from a fresh instance, since f.dump needs an object to read; it lives
        // until the end of this pass.
        auto sample = t->create();
        Json fields = Json::array();
        for (auto& f : t->fields)
            fields.push_back({{"name", f.name},
                              {"type", f.type.describe()},
                              {"default", f.dump(*sample)},
                              {"kind", f.setting ? "setting" : "state"}});
        Json ops = Json::array();
        // Operations that are not public are left out; a script's `call` refuses them as well.
        for (auto& o : t->ops)
            if (o.isPublic) ops.push_back({{"name", o.name}, {"arg", argKindName(o.arg)}});
        out.push_back({{"type", t->name},
                       {"module", t->module},
                       {"summary", t->summary},
                       {"fields", fields},
                       {"operations", ops}});
    }
    return out;
}

} // namespace wf
