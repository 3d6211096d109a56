/*
 * Forwards a component's timed work to the running context and reports enabled changes to its
 * hooks.
 */
#include "engine/core/component.h"

#include "engine/core/context.h"
#include "engine/core/reflect.h"

namespace wf {

const std::string& Component::typeName() const {
    return type_->name;
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // The flag is already stored, so a change made while the object is inactive is kept, only
    // without a hook call.
    if (!object_->activeInHierarchy() || object_->isDestroyed()) return;
    if (on)
        onEnable();
    else
        onDisable();
}

void Component::startRoutine(Routine r) {
    Context::current().startRoutine(this, std::move(r));
}

void Component::invoke(const std::string& operation, float delay) {
    Context::current().invoke(this, operation, delay);
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    // An absolute game time: waiting 0.5 at time 12 gives 12.5.
    h.promise().wakeAt = Context::current().time() + seconds;
}

} // namespace wf
