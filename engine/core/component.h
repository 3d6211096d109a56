// Component: the unit of game logic attached to a scene object.
//
// The engine calls the lifecycle hooks below in its frame order (start steps, input and
// script actions, physics steps with their trigger reports, per-frame work, due routines
// and delayed calls, after-frame work, UI draw, then destructions and scene loads). A hook
// runs only while the component is enabled and its object is active in the hierarchy;
// per-frame hooks only after its start step. Override only what you need.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <string>
#include <type_traits>

namespace wf {

class Collider;
struct TypeInfo;

/// The per-frame hooks, as bits: the engine's passes call a hook only on the components
/// whose class overrides it (most classes override one or two).
enum Hook : unsigned {
    kHookFixedUpdate = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    kHookOnGUI = 8,
    kAllHooks = 15,
    /// Not a pass: the class takes pointer events (onPointerDown, onPointerUp or
    /// onPointerDrag), so a press on a UI element inside its object goes to it.
    kHookPointer = 16,
};

class Component {
  public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    const TypeInfo& type() const { return *type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    /// Switches the component on or off; turning it off calls onDisable (when its object
    /// is active), turning it on calls onEnable.
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
    bool started() const { return started_; }

    // Lifecycle hooks.
    /// When the object joins a scene, after every field of the file is set (even if the
    /// component is disabled). Engine services register themselves here.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerDrag() {}
    virtual void onGUI() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// When the object is finally removed (destroyed or unloaded).
    virtual void onDestroy() {}

    /// Starts a timed routine: its first step runs now, inside this call, up to its first
    /// wait; the rest resumes on later frames. Routines stop when the object is destroyed.
    void startRoutine(Routine r);
    /// Runs one of this component's own registered operations by name after `delay`
    /// game seconds.
    void invoke(const std::string& operation, float delay);

  private:
    friend class Scene;
    friend class Engine;
    friend class GameObject;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    unsigned char hooks_ = kAllHooks; // of its type, see Hook
};

/// The hooks class T overrides (a base class's override counts).
template <class T> constexpr unsigned hooksOf() {
    unsigned h = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) h |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Component::*)()>) h |= kHookOnGUI;
    if constexpr (!std::is_same_v<decltype(&T::onPointerDown), void (Component::*)()> ||
                  !std::is_same_v<decltype(&T::onPointerUp), void (Component::*)()> ||
                  !std::is_same_v<decltype(&T::onPointerDrag), void (Component::*)()>)
        h |= kHookPointer;
    return h;
}

} // namespace wf
