#include "engine/runtime/engine.h"

#include "engine/audio/sound_settings.h"
#include "engine/core/component.h"
#include "engine/core/prefetch.h"
#include "engine/core/reflect.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace wf {

namespace {
// Waits and delays are floats; a tolerance well below any frame keeps 0.1f from missing
// the frame at exactly 0.1 s.
constexpr double kTimeEps = 1e-5;
// Physics steps a frame may run: more than the longest frame allowed (60 s) at the default
// step of 0.02 s needs; beyond it (a tiny fixedTimestep with a long frame) the rest of the
// frame's physics time is dropped, as engines cap the time physics may catch up.
constexpr int kMaxPhysicsStepsPerFrame = 5000;

std::size_t objectCount(const ObjectDesc& d) {
    std::size_t n = 1;
    for (auto& c : d.children)
        n += objectCount(c);
    return n;
}
} // namespace

Engine::Engine(const ProjectDesc& project, Host& host, Prefs& prefs, unsigned seed)
    : project_(project), host_(host), prefs_(prefs), input_(std::make_unique<Input>()),
      physics_(std::make_unique<PhysicsWorld>(space_, project.queriesHitTriggers)),
      pointer_(std::make_unique<PointerDispatch>()), rng_(seed) {
    screen_.reference = {static_cast<float>(project.screenWidth), static_cast<float>(project.screenHeight)};
    provide<Input>(input_.get());
    provide<Prefs>(&prefs_);
    provide<PhysicsWorld>(physics_.get());
    provide<PointerDispatch>(pointer_.get());
    provide<Navigation>(&navigation_);
    provide<Screen>(&screen_);
    provide<AudioOutput>(&host_);
    provide<SceneFlow>(this);
    pointer_->uiTakesTaps = project.uiTakesTaps;
    resetCounters();
    makeCurrent();
}

Engine::~Engine() {
    // Components told onDisable/onDestroy here reach services through the current context:
    // make that this engine while it unloads, even when another one is current.
    Context* previous = currentOrNull();
    makeCurrent();
    unloadScene();
    if (previous && previous != this)
        previous->makeCurrent();
    else
        release();
}

void Engine::unloadScene() {
    if (!scene_) return;
    scene_->unload();
    for (auto& sc : scheduled_)
        if (sc.routine) sc.routine.destroy();
    scheduled_.clear();
    pendingDestroy_.clear();
    scene_.reset();
}

void Engine::begin(const std::string& sceneName) {
    makeCurrent();
    applySoundSettings();
    int index = sceneName.empty() ? 0 : project_.buildIndexOf(sceneName);
    loadNow(index < 0 ? 0 : index);
}

void Engine::requestLoad(const std::string& name) {
    int i = project_.buildIndexOf(name);
    if (i < 0) {
        warning("Scene '" + name + "' is not in the build list");
        return;
    }
    pendingLoad_ = i;
}

void Engine::requestLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(project_.scenes.size())) {
        warning("Scene build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    pendingLoad_ = buildIndex;
}

void Engine::loadNow(int index) {
    while (paused()) // a pause belongs to its scene
        resume();
    unloadScene();
    const std::string& name = project_.scenes.at(index);
    const SceneDesc& desc = project_.sceneDescs.at(name);
    scene_ = std::make_unique<Scene>(desc, index, space_);
    std::vector<LoadFault> faults;
    scene_->build(faults);
    for (auto& f : faults)
        warning(f.text()); // already checked at start; kept for safety
    event("load", name + " " + std::to_string(index));
    for (auto& o : std::vector<std::shared_ptr<GameObject>>(scene_->objects()))
        for (auto& c : o->components())
            c->awake();
    if (std::string why = navigation_.sceneLoaded(*scene_); !why.empty()) warning(why);
}

void Engine::refreshPassLists() {
    if (scene_.get() == passListScene_ && space_.listStamp() == passListStamp_) return;
    passListScene_ = scene_.get();
    passListStamp_ = space_.listStamp();
    for (auto& list : withHook_)
        list.clear();
    unstartedObjects_.clear();
    for (auto& o : scene_->objects()) {
        if (o->unstarted_) unstartedObjects_.push_back(o.get());
        for (auto& c : o->components())
            for (unsigned h = 0; h < std::size(withHook_); ++h)
                if (c->hooks_ & (1u << h)) withHook_[h].push_back(c.get());
    }
}

// How many items ahead a pass asks for the records it reads next.
constexpr std::size_t kAhead = 8;

template <class F> void Engine::forEachLive(unsigned hook, F&& f) {
    if (!scene_) return;
    refreshPassLists();
    // Objects are destroyed and scenes loaded only at the end of the frame, so every
    // component listed stays alive through the pass. Objects made during it have not started
    // and would be skipped anyway.
    const std::vector<Component*>& list = withHook_[std::countr_zero(hook)];
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        // The components and their objects are separate allocations, visited in the scene's
        // order: asking for those a few items ahead lets their loads overlap. An object's
        // hot line holds what the pass and a turn read (its flags, its transform's rotation).
        if (i + 2 * kAhead < n) prefetch(list[i + 2 * kAhead]);
        if (i + kAhead < n) prefetch(list[i + kAhead]->gameObject().hotLine());
        Component* c = list[i];
        if (!c->started() || !c->enabled()) continue;
        const GameObject& o = c->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        if (paused() && !runsWhilePaused(&o)) continue;
        f(*c);
    }
}

void Engine::startPending() {
    refreshPassLists();
    // In the engine's order: the objects listed, then those that their start steps make
    // (appended to the scene's list), which start in this same pass.
    auto& objs = scene_->objects();
    const std::size_t known = objs.size();
    auto startAll = [](GameObject* o) {
        if (o->unstarted_ == 0 || o->isDestroyed() || !o->activeInHierarchy()) return;
        for (std::size_t j = 0; j < o->components().size(); ++j) {
            Component* c = o->components()[j].get();
            if (c->started_ || !c->enabled_) continue;
            c->started_ = true;
            --o->unstarted_;
            c->start();
        }
    };
    for (std::size_t i = 0; i < unstartedObjects_.size(); ++i)
        startAll(unstartedObjects_[i]);
    for (std::size_t i = known; i < objs.size(); ++i)
        startAll(objs[i].get()); // alive until the end of the frame, as above
    std::erase_if(unstartedObjects_, [](const GameObject* o) { return o->unstarted_ == 0; });
}

void Engine::physicsSteps(double scaledDt) {
    double target = time_ + scaledDt;
    double step = project_.fixedTimestep;
    if (step <= 0) return;
    for (int steps = 0; simulated_ + step <= target + kTimeEps; ++steps) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            if (!droppedPhysicsTime_)
                warning("Physics fell behind (more than " + std::to_string(kMaxPhysicsStepsPerFrame) +
                        " steps in a frame): the rest of that frame's physics time is dropped");
            droppedPhysicsTime_ = true;
            simulated_ = target;
            break;
        }
        simulated_ += step;
        inFixed_ = true;
        forEachLive(kHookFixedUpdate, [](Component& c) { c.fixedUpdate(); });
        physics_->moveCharacters();
        physics_->step();
        inFixed_ = false;
    }
}

void Engine::runDue() {
    // Only what is due now; what is scheduled while running waits for a later frame
    // unless it is itself already due. A routine's wait, even of 0 seconds, always ends
    // on a later frame than the one it began in.
    auto due = [&](const Scheduled& s) { return s.notBefore <= frame_ && s.at <= time_ + kTimeEps; };
    std::vector<Scheduled> held;
    for (;;) {
        auto it = scheduled_.end();
        for (auto i = scheduled_.begin(); i != scheduled_.end(); ++i)
            if (due(*i) &&
                (it == scheduled_.end() || i->at < it->at || (i->at == it->at && i->seq < it->seq)))
                it = i;
        if (it == scheduled_.end()) break;
        Scheduled s = *it;
        GameObject* owner = s.owner.get();
        if (paused() && owner && !runsWhilePaused(owner)) {
            // Waits until the game goes on: it is due then.
            held.push_back(s);
            scheduled_.erase(it);
            continue;
        }
        scheduled_.erase(it);
        if (!owner) {
            if (s.routine) s.routine.destroy();
            continue;
        }
        if (s.routine) {
            s.routine.resume();
            if (s.routine.done()) {
                s.routine.destroy();
            } else {
                scheduled_.push_back(
                    {s.owner, s.component, s.routine, {}, s.routine.promise().wakeAt, frame_ + 1, ++seq_});
            }
        } else if (const OpInfo* op = s.component->type().op(s.op)) {
            op->invoke(*s.component, Arg{});
        }
    }
    scheduled_.insert(scheduled_.end(), held.begin(), held.end());
}

void Engine::pause(GameObject* menu) {
    // A pause over another (the pause menu over a level's end panel) goes back to it on
    // resume; the same menu pausing again is the pause it already holds.
    if (pauseMenus_.empty() || pauseMenus_.back().get() != menu) pauseMenus_.emplace_back(menu);
    pointer_->setScope(menu);
}

void Engine::resume() {
    if (pauseMenus_.empty()) return;
    pauseMenus_.pop_back();
    pointer_->setScope(pauseMenus_.empty() ? nullptr : pauseMenus_.back().get());
}

bool Engine::runsWhilePaused(const GameObject* o) const {
    const GameObject* menu = pauseMenus_.back().get();
    for (const Transform* t = &o->transform(); t && menu; t = t->parent())
        if (&t->gameObject() == menu) return true;
    return false;
}

void Engine::startRoutine(Component* owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    h.promise().wakeAt = time_;
    h.resume(); // the first step runs inside this call
    if (h.done()) {
        h.destroy();
        return;
    }
    scheduled_.push_back(
        {Ref<GameObject>(&owner->gameObject()), owner, h, {}, h.promise().wakeAt, frame_ + 1, ++seq_});
}

void Engine::invoke(Component* owner, const std::string& op, float delay) {
    scheduled_.push_back(
        {Ref<GameObject>(&owner->gameObject()), owner, {}, op, time_ + delay, frame_, ++seq_});
}

void Engine::dropScheduledForDestroyed() {
    // Routines and delayed calls of destroyed objects never run again; free them now rather
    // than when they would have come due.
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        GameObject* owner = it->owner.get();
        if (!owner || owner->isDestroyed()) {
            if (it->routine) it->routine.destroy();
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
}

void Engine::finishFrame() {
    // Destructions due by now, in request order.
    std::vector<std::pair<Ref<GameObject>, double>> keep;
    std::vector<GameObject*> now;
    for (auto& [ref, at] : pendingDestroy_) {
        if (!ref) continue;
        if (at <= time_ + kTimeEps)
            now.push_back(ref.get());
        else
            keep.emplace_back(ref, at);
    }
    pendingDestroy_ = std::move(keep);
    for (GameObject* o : now) {
        if (o->isDestroyed()) continue;
        std::string name = o->name;
        scene_->destroyNow(o);
        event("destroy", name);
    }
    if (!now.empty()) dropScheduledForDestroyed();
    prefs_.flushIfChanged();
    if (pendingLoad_) {
        int i = *pendingLoad_;
        pendingLoad_.reset();
        loadNow(i);
    }
}

void Engine::runFrame(double dt, const std::function<void()>& actions) {
    makeCurrent();
    delta_ = paused() ? 0 : dt * timeScale_;
    input_->newFrame();
    startPending();           // start steps
    if (actions) actions();   // the script's actions
    pointer_->processMouse(); // and the pointer's
    if (paused()) delta_ = 0; // a pause that began with this frame's input stops its time
    physicsSteps(delta_);     // physics steps, contacts
    forEachLive(kHookUpdate, [](Component& c) { c.update(); });         // per-frame work
    runDue();                                                           // routines, delayed calls
    forEachLive(kHookLateUpdate, [](Component& c) { c.lateUpdate(); }); // after-frame work
    forEachLive(kHookOnGUI, [](Component& c) { c.onGUI(); });           // UI draw
    finishFrame();                                                      // destructions, loads
    time_ += delta_;
    ++frame_;
}

GameObject* Engine::instantiate(const TemplateRef& t, const Vec3& pos, const Quat& rot) {
    if (!t.desc || !scene_) return nullptr;
    if (scene_->objects().size() + objectCount(*t.desc) > static_cast<std::size_t>(project_.maxObjects)) {
        if (!refusedInstance_)
            warning("The scene holds " + std::to_string(scene_->objects().size()) +
                    " objects, the most it may: '" + t.id + "' and every instance after it are not made");
        refusedInstance_ = true;
        return nullptr;
    }
    int n = ++instanceCounts_[t.id];
    std::vector<LoadFault> faults;
    GameObject* o = scene_->instantiate(*t.desc, t.id + "#" + std::to_string(n), faults);
    for (auto& f : faults)
        warning(f.text());
    o->transform().setPosition(pos);
    o->transform().setRotation(rot);
    event("spawn", o->name);
    for (GameObject* g : o->subtree())
        for (auto& c : g->components())
            c->awake();
    return o;
}

void Engine::destroy(GameObject* o, float delay) {
    if (!o || o->isDestroyed()) return;
    pendingDestroy_.emplace_back(Ref<GameObject>(o), time_ + std::max(0.0f, delay));
}

void Engine::sendMessage(GameObject* o, const std::string& name, const Arg& arg) {
    if (!o || o->isDestroyed()) return;
    std::shared_ptr<GameObject> hold = o->shared_from_this();
    auto& comps = o->components();
    for (std::size_t j = 0; j < comps.size(); ++j) {
        Component* c = comps[j].get();
        // Like the engines this game comes from, a message also reaches disabled components.
        if (const OpInfo* op = c->type().op(name)) op->invoke(*c, arg);
    }
}

void Engine::event(std::string_view category, std::string_view text) {
    host_.event(frame_, category, text);
}

void Engine::openUrl(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    bool safe =
        (starts("http://") || starts("https://")) && url.find_first_of(" \t\r\n\"'`") == std::string::npos;
    if (!safe) {
        warning("Refused to open a link that is not http(s): " + url);
        return;
    }
    event("url", url);
    host_.openUrl(url);
}

void Engine::quit() {
    if (!quit_) event("quit", "");
    quit_ = true;
}

} // namespace wf
