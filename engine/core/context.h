// The running game as components see it: its clock, its log, its objects and the services
// it owns. The engine (engine/runtime) implements it and makes itself current while it runs
// a frame; the facades of the service headers (time.h, log.h, world.h, input.h, ...) talk
// to Context::current(). Two engines in one process each have their own.
#pragma once

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/values.h"

#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class Component;
class GameObject;
class SceneGraph;

class Context {
  public:
    virtual ~Context();

    /// The context of the running game; there must be one.
    static Context& current();
    /// The running game's context, or null outside of one (tools, some tests).
    static Context* currentOrNull();

    // Time.
    virtual double time() const = 0;
    virtual float deltaTime() const = 0;
    virtual float timeScale() const = 0;
    virtual void setTimeScale(float s) = 0;
    virtual int frame() const = 0;
    /// Pauses the game until resume() or the next scene load: no game time passes, and only
    /// the components of `menu` and its descendants do their per-frame work, run their
    /// routines and take the pointer. Pauses nest: one made while paused (the pause menu
    /// over a level's end panel) ends with its resume(), and the one before holds again; the
    /// menu in force pausing again changes nothing.
    virtual void pause(GameObject* menu) = 0;
    /// Ends the latest pause.
    virtual void resume() = 0;
    virtual bool paused() const = 0;

    // Events of the outside world: log, warning, load, url, quit, anim, audio, spawn, destroy.
    virtual void event(std::string_view category, std::string_view text) = 0;
    void log(std::string_view text) { event("log", text); }
    void warning(std::string_view text) { event("warning", text); }

    // Objects.
    /// The active scene's objects, or null between scenes.
    virtual SceneGraph* graph() = 0;
    virtual GameObject* instantiate(const TemplateRef& t, const Vec3& pos, const Quat& rot) = 0;
    /// Destroys at the end of this frame, or at the end of the frame in which `delay` game
    /// seconds have passed.
    virtual void destroy(GameObject* o, float delay) = 0;
    /// Calls operation `name` on every component of `o` that has it, disabled ones included.
    virtual void sendMessage(GameObject* o, const std::string& name, const Arg& arg) = 0;
    GameObject* findWithTag(const std::string& tag);
    std::vector<GameObject*> findAllWithTag(const std::string& tag);

    // Routines and delayed calls.
    virtual void startRoutine(Component* owner, Routine r) = 0;
    virtual void invoke(Component* owner, const std::string& op, float delay) = 0;

    virtual std::mt19937& rng() = 0;
    /// Opens an http(s) link; anything else is refused with a warning.
    virtual void openUrl(const std::string& url) = 0;
    virtual void quit() = 0;

    /// Marks `op` on `c` as running while a call is on the stack (see OpInfo::invoke);
    /// false when it already is, and the call must not run.
    bool enterCall(const Component* c, const OpInfo* op);
    void leaveCall() { calling_.pop_back(); }

    /// A class-wide counter (a score every instance of a class shares), by class name.
    int& counter(std::string_view className);
    const std::map<std::string, int, std::less<>>& counters() const { return counters_; }

    /// A service the engine provides (input, physics, preferences, ...), or null.
    template <class S> S* find() const {
        // Asked for several times per UI element and frame: one index, no search.
        std::size_t k = slot<S>();
        return k < services_.size() ? static_cast<S*>(services_[k]) : nullptr;
    }
    /// A service the engine provides; there must be one.
    template <class S> S& get() const { return *find<S>(); }

    /// Makes this the current context (the engine does, at the start of every frame).
    void makeCurrent();
    /// Stops being current (when it was).
    void release();

  protected:
    template <class S> void provide(S* service) { provide(slot<S>(), service); }
    /// Puts every class counter named by the registry at 0.
    void resetCounters();

  private:
    /// A small number for each service type, handed out on first use (the same in every
    /// engine: a table of types, like the registry).
    static std::size_t nextSlot();
    template <class S> static std::size_t slot() {
        static const std::size_t k = nextSlot();
        return k;
    }
    void provide(std::size_t slot, void* service);

    std::vector<void*> services_; // by slot
    std::vector<std::pair<const Component*, const OpInfo*>> calling_;
    std::map<std::string, int, std::less<>> counters_;
};

/// The class counter of component class T (declared with `.counter()` in its table).
template <class T> int& classCounter() {
    return Context::current().counter(T::kTypeName);
}

} // namespace wf
