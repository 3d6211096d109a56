// The engine: one running game. Owns the active scene, the clock, the scheduler of timed
// routines and delayed calls, and the services (input, preferences, physics, pointer,
// navigation, screen, random numbers), and runs the frame in the contract's order. It is the
// Context that components reach through the facades of the service headers.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/core/routine.h"
#include "engine/core/space.h"
#include "engine/core/values.h"
#include "engine/nav/nav_mesh.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_desc.h"
#include "engine/scene/scenes.h"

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

/// Where the engine's events go: the headless runner traces them, the window prints logs,
/// opens links and plays sound.
class Host : public AudioOutput {
  public:
    /// category: log, warning, load, url, quit, anim, audio, spawn, destroy.
    virtual void event(int frame, std::string_view category, std::string_view text) = 0;
    /// A validated http(s) link to open (headless runs only trace it).
    virtual void openUrl(const std::string&) {}
    void playClip(const std::string&, float, bool, const void*) override {}
    void stopClips(const void*) override {}
};

class Engine final : public Context, public SceneFlow {
  public:
    Engine(const ProjectDesc& project, Host& host, Prefs& prefs, unsigned seed = 0);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine whose frame runs now, or null (the window's drawing asks).
    static Engine* running() { return dynamic_cast<Engine*>(currentOrNull()); }

    const ProjectDesc& project() const { return project_; }
    Host& host() { return host_; }
    Input& input() { return *input_; }
    Prefs& prefs() { return prefs_; }
    PhysicsWorld& physics() { return *physics_; }
    PointerDispatch& pointer() { return *pointer_; }
    Navigation& navigation() { return navigation_; }
    Screen& screen() { return screen_; }
    ObjectSpace& space() { return space_; }
    std::mt19937& rng() override { return rng_; }

    // Scenes.
    /// Builds the first scene at once (by name, or build index 0).
    void begin(const std::string& sceneName = "");
    Scene& scene() { return *scene_; }
    bool hasScene() const { return scene_ != nullptr; }
    SceneGraph* graph() override { return scene_.get(); }
    /// Requests a load at the end of the frame; the last request of a frame wins. An
    /// unknown name or index logs a warning and loads nothing.
    void requestLoad(const std::string& name) override;
    void requestLoad(int buildIndex) override;
    const Scene* activeScene() const override { return scene_.get(); }

    // Frames.
    /// Runs one frame of `dt` unscaled seconds; `actions` runs at the script's place in
    /// the frame order (input state, presses, calls, moves).
    void runFrame(double dt, const std::function<void()>& actions = {});
    int frame() const override { return frame_; }
    double time() const override { return time_; }
    float deltaTime() const override {
        return static_cast<float>(inFixed_ ? project_.fixedTimestep : delta_);
    }
    float timeScale() const override { return timeScale_; }
    void setTimeScale(float s) override { timeScale_ = s < 0 ? 0 : s; }
    float fixedTimestep() const { return static_cast<float>(project_.fixedTimestep); }
    void pause(GameObject* menu) override;
    void resume() override;
    bool paused() const override { return !pauseMenus_.empty(); }

    // Objects.
    GameObject* instantiate(const TemplateRef& t, const Vec3& pos, const Quat& rot) override;
    void destroy(GameObject* o, float delay = 0) override;
    void sendMessage(GameObject* o, const std::string& name, const Arg& arg = {}) override;

    // Routines and delayed calls.
    void startRoutine(Component* owner, Routine r) override;
    void invoke(Component* owner, const std::string& op, float delay) override;

    // Diagnostics and the outside world.
    void event(std::string_view category, std::string_view text) override;
    void openUrl(const std::string& url) override;
    void quit() override;
    bool quitRequested() const { return quit_; }

  private:
    struct Scheduled {
        Ref<GameObject> owner;
        Component* component;
        Routine::Handle routine; // or null for a delayed call
        std::string op;
        double at;
        int notBefore; // the first frame it may run in
        unsigned long long seq;
    };
    /// Calls a hook on every started, enabled component of every active object whose class
    /// overrides it (`hook`, a Hook bit).
    template <class F> void forEachLive(unsigned hook, F&& f);
    /// Brings the pass lists below up to date with the scene's object list.
    void refreshPassLists();
    /// While paused: whether an object belongs to the pause menu, which keeps running.
    bool runsWhilePaused(const GameObject* o) const;
    // The stages of a frame, in order.
    void startPending();
    void physicsSteps(double scaledDt);
    void runDue();
    void finishFrame();

    void loadNow(int buildIndex);
    void unloadScene();
    void dropScheduledForDestroyed();

    const ProjectDesc& project_;
    Host& host_;
    Prefs& prefs_;
    ObjectSpace space_;
    Screen screen_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<PointerDispatch> pointer_;
    Navigation navigation_;
    std::unique_ptr<Scene> scene_;
    std::mt19937 rng_;

    int frame_ = 0;
    double time_ = 0, simulated_ = 0;
    double delta_ = 0;
    float timeScale_ = 1;
    bool inFixed_ = false, quit_ = false;
    // The pauses in force, the latest last: each one's menu is what runs while it is on top.
    std::vector<Ref<GameObject>> pauseMenus_;
    bool droppedPhysicsTime_ = false, refusedInstance_ = false; // each said once a run
    std::optional<int> pendingLoad_;
    std::vector<std::pair<Ref<GameObject>, double>> pendingDestroy_;
    std::vector<Scheduled> scheduled_;
    unsigned long long seq_ = 0;
    std::map<std::string, int> instanceCounts_;
    // What the per-frame passes visit, in the engine's order: for each hook the components
    // whose class overrides it, and the objects with components not yet started. Built again
    // only when the scene's object list changes (its stamp), so that a pass costs what it
    // calls, not the whole scene.
    std::vector<Component*> withHook_[4];
    std::vector<GameObject*> unstartedObjects_;
    unsigned long long passListStamp_ = 0;
    const Scene* passListScene_ = nullptr;
};

} // namespace wf
