/*
 * Types are registered by name and found again by a linear search, as are their fields and
 * operations. Running an operation goes through the current Context, when there is one, which can
 * refuse a call that re-enters itself.
 */
#include "engine/core/reflect.h"

#include "engine/core/context.h"

#include <algorithm>

namespace wf {

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(const std::string& n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

void OpInfo::invoke(Component& c, const Arg& a) const {
    Context* ctx = Context::currentOrNull();
    if (!ctx) {
        run(c, a);
        return;
    }
    if (!ctx->enterCall(&c, this)) {
        ctx->warning("A call chain comes back into " + c.typeName() + "." + name + " of '" +
                     c.gameObject().name + "' while it runs: that call is cut");
        return;
    }
    // Pairs leaveCall with the accepted enterCall even when run throws.
    struct Leave {
        Context* ctx;
        ~Leave() { ctx->leaveCall(); }
    } leave{ctx};
    run(c, a);
}

// Looks only in this type's own list; the bases' own bases are not followed.
bool TypeInfo::is(const std::string& typeName) const {
    return name == typeName || std::find(bases.begin(), bases.end(), typeName) != bases.end();
}

Registry& Registry::get() {
    static Registry r;
    return r;
}

// The first registration of a name wins and a later one is dropped. Each entry is allocated
// separately, so references stay valid as the list grows.
TypeInfo& Registry::add(TypeInfo t) {
    if (auto existing = find(t.name)) return const_cast<TypeInfo&>(*existing);
    types_.push_back(std::make_unique<TypeInfo>(std::move(t)));
    return *types_.back();
}

const TypeInfo* Registry::find(const std::string& name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

} // namespace wf
