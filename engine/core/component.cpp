#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace wf {

const std::string& Component::typeName() const {
    return type_->name;
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!object_->activeInHierarchy() || object_->isDestroyed()) return;
    if (on)
        onEnable();
    else
        onDisable();
}

void Component::startRoutine(Routine r) {
    Engine::current().startRoutine(this, std::move(r));
}

void Component::invoke(const std::string& operation, float delay) {
    Engine::current().invoke(this, operation, delay);
}

} // namespace wf
