#include "engine/anim/animator.h"

#include "engine/core/engine.h"

namespace wf {

void Animator::setTrigger(const std::string& name) {
    lastTrigger = name;
    ++triggerCount;
    Engine::current().event("anim", gameObject().name + " " + name);
}

} // namespace wf
