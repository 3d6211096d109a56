// The engine: one running game. Owns the active scene, the clock, the scheduler of timed
// routines and delayed calls, and the services (input, preferences, physics, random
// numbers, log). Components reach it through the small facades of the service headers
// (time.h, world.h, log.h, scenes.h, prefs.h, input.h ...), which talk to Engine::current().
#pragma once

#include "engine/core/routine.h"
#include "engine/core/values.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_desc.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class Input;
class Prefs;
class PhysicsWorld;
class PointerDispatch;
class Component;

/// Where the engine's events go: the headless runner traces them, the window prints logs
/// and opens links.
class Host {
  public:
    virtual ~Host() = default;
    /// category: log, warning, load, url, quit, anim, audio, spawn, destroy.
    virtual void event(int frame, std::string_view category, std::string_view text) = 0;
    /// A validated http(s) link to open (headless runs only trace it).
    virtual void openUrl(const std::string&) {}
    /// An audio source starts a clip (the window plays it). `source` identifies the audio
    /// source, so that its looping clips can be stopped again.
    virtual void playClip(const std::string& /*path*/, float /*volume*/, bool /*loop*/,
                          const void* /*source*/) {}
    /// Stops every clip an audio source started.
    virtual void stopClips(const void* /*source*/) {}
};

class Engine {
  public:
    Engine(const ProjectDesc& project, Host& host, Prefs& prefs, unsigned seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine the running components belong to.
    static Engine& current();
    static bool hasCurrent();

    const ProjectDesc& project() const { return project_; }
    Host& host() { return host_; }
    Input& input() { return *input_; }
    Prefs& prefs() { return prefs_; }
    PhysicsWorld& physics() { return *physics_; }
    PointerDispatch& pointer() { return *pointer_; }
    std::mt19937& rng() { return rng_; }

    // Scenes.
    /// Builds the first scene at once (by name, or build index 0).
    void begin(const std::string& sceneName = "");
    Scene& scene() { return *scene_; }
    bool hasScene() const { return scene_ != nullptr; }
    /// Requests a load at the end of the frame; the last request of a frame wins. An
    /// unknown name or index logs a warning and loads nothing.
    void requestLoad(const std::string& name);
    void requestLoad(int buildIndex);

    // Frames.
    /// Runs one frame of `dt` unscaled seconds; `actions` runs at the script's place in
    /// the frame order (input state, presses, calls, moves).
    void runFrame(double dt, const std::function<void()>& actions = {});
    int frame() const { return frame_; }
    double time() const { return time_; }
    float deltaTime() const { return static_cast<float>(inFixed_ ? project_.fixedTimestep : delta_); }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedTimestep() const { return static_cast<float>(project_.fixedTimestep); }

    // Objects.
    GameObject* instantiate(const TemplateRef& t, const Vec3& pos, const Quat& rot);
    /// Destroys at the end of this frame, or at the end of the frame in which `delay`
    /// game seconds have passed.
    void destroy(GameObject* o, float delay = 0);
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    /// Calls operation `name` on every component of `o` that has it, disabled ones included
    /// (as the engines this design comes from do).
    void sendMessage(GameObject* o, const std::string& name, const Arg& arg = {});

    // Routines and delayed calls.
    void startRoutine(Component* owner, Routine r);
    void invoke(Component* owner, const std::string& op, float delay);

    // Diagnostics and the outside world.
    void log(std::string_view text);
    void warning(std::string_view text);
    void event(std::string_view category, std::string_view text);
    /// Opens an http(s) link through the host; anything else is refused with a warning.
    void openUrl(const std::string& url);
    void quit();
    bool quitRequested() const { return quit_; }

  private:
    struct Scheduled {
        Ref<GameObject> owner;
        Component* component;
        Routine::Handle routine; // or null for a delayed call
        std::string op;
        double at;
        unsigned long long seq;
    };
    /// Calls a hook on every started, enabled component of every active object whose class
    /// overrides it (`hook`, a Hook bit).
    template <class F> void forEachLive(unsigned hook, F&& f);
    void startPending();
    void physicsSteps(double scaledDt);
    void runDue();
    void finishFrame();
    void loadNow(int buildIndex);
    void dropScheduledForDestroyed();

    const ProjectDesc& project_;
    Host& host_;
    Prefs& prefs_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<PointerDispatch> pointer_;
    std::unique_ptr<Scene> scene_;
    std::mt19937 rng_;

    int frame_ = 0;
    double time_ = 0, simulated_ = 0;
    double delta_ = 0;
    float timeScale_ = 1;
    bool inFixed_ = false, quit_ = false;
    std::optional<int> pendingLoad_;
    std::vector<std::pair<Ref<GameObject>, double>> pendingDestroy_;
    std::vector<Scheduled> scheduled_;
    unsigned long long seq_ = 0;
    std::map<std::string, int> instanceCounts_;
};

} // namespace wf
