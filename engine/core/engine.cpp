/*
 * Runs a game frame by frame and carries components' calls into it. runFrame() starts new
 * components, runs fixed steps, update hooks and due routines, and leaves destructions and scene
 * loads to finishFrame(), so objects are not removed while hooks walk them. The clock moves only
 * after that, so timers set during a frame count from its start time. begin() must build a scene
 * before the first runFrame(). The free functions at the end forward to whichever engine is
 * current.
 */
#include "engine/core/engine.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scenes.h"
#include "engine/ui/ui.h"

#include <algorithm>
#include <cassert>

namespace wf {

namespace {
Engine* gCurrent = nullptr;
// Waits and delays are floats; a tolerance well below any frame keeps 0.1f from missing
// the frame at exactly 0.1 s.
constexpr double kTimeEps = 1e-5;
} // namespace

Engine& Engine::current() {
    assert(gCurrent && "no running engine");
    return *gCurrent;
}
bool Engine::hasCurrent() {
    return gCurrent != nullptr;
}

// Keeps references to project, host and prefs, so all three must outlive the engine, its
// destructor included.
Engine::Engine(const ProjectDesc& project, Host& host, Prefs& prefs, unsigned seed)
    : project_(project), host_(host), prefs_(prefs), input_(std::make_unique<Input>()),
      physics_(std::make_unique<PhysicsWorld>(project.queriesHitTriggers)),
      pointer_(std::make_unique<PointerDispatch>()), rng_(seed) {
    gCurrent = this;
}

Engine::~Engine() {
    // Components told onDisable/onDestroy here reach services through Engine::current():
    // make that this engine while it unloads, even when another one is current.
    Engine* previous = gCurrent;
    gCurrent = this;
    if (scene_) {
        scene_->unload();
        // A coroutine handle does not free its frame when it goes away; emptying the list alone
        // would leak each suspended routine.
        for (auto& sc : scheduled_)
            if (sc.routine) sc.routine.destroy();
        scheduled_.clear();
    }
    scene_.reset();
    // With engines A and B, destroying A while B is current puts B back; destroying the current
    // one leaves none.
    gCurrent = previous == this ? nullptr : previous;
}

void Engine::begin(const std::string& sceneName) {
    gCurrent = this;
    int index = sceneName.empty() ? 0 : project_.buildIndexOf(sceneName);
    loadNow(index < 0 ? 0 : index);
}

void Engine::requestLoad(const std::string& name) {
    int i = project_.buildIndexOf(name);
    if (i < 0) {
        warning("Scene '" + name + "' is not in the build list");
        return;
    }
    // Only noted here: the caller may be a component of the scene to be torn down, so
    // finishFrame() does the load.
    pendingLoad_ = i;
}

void Engine::requestLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(project_.scenes.size())) {
        warning("Scene build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    pendingLoad_ = buildIndex;
}

// Tears the old scene down before building the new one. The clock, fixed-step progress and
// instance counts carry on across loads.
void Engine::loadNow(int index) {
    if (scene_) {
        scene_->unload();
        for (auto& sc : scheduled_)
            if (sc.routine) sc.routine.destroy();
        scheduled_.clear();
        pendingDestroy_.clear();
        scene_.reset();
    }
    const std::string& name = project_.scenes.at(index);
    const SceneDesc& desc = project_.sceneDescs.at(name);
    scene_ = std::make_unique<Scene>(desc, index);
    std::vector<LoadFault> faults;
    scene_->build(faults);
    for (auto& f : faults)
        warning(f.text()); // already checked at start; kept for safety
    event("load", name + " " + std::to_string(index));
    // Walks a copy because awake() may instantiate and grow the list. Such an instance gets its
    // awake() from instantiate() and, being absent from the copy, no second one here.
    for (auto& o : std::vector<std::shared_ptr<GameObject>>(scene_->objects()))
        for (auto& c : o->components())
            c->awake();
    scene_->buildNavMesh();
}

template <class F> void Engine::forEachLive(unsigned hook, F&& f) {
    if (!scene_) return;
    // New objects appended during the loop have not started, so they are skipped anyway.
    auto& objs = scene_->objects();
    std::size_t n = objs.size();
    // The scene's list keeps its objects alive until the end of the frame, where destructions
    // and loads take effect: a plain pointer saves two atomic count changes per object.
    for (std::size_t i = 0; i < n && i < objs.size(); ++i) {
        GameObject* o = objs[i].get();
        // Skipping what does not override the hook skips no work, only calls of empty ones.
        if (!(o->hooks_ & hook) || o->isDestroyed() || !o->activeInHierarchy()) continue;
        auto& comps = o->components();
        for (std::size_t j = 0; j < comps.size(); ++j) {
            Component* c = comps[j].get();
            if (!(c->hooks_ & hook) || !c->started() || !c->enabled()) continue;
            // An earlier component's hook may have switched the object off; its remaining
            // components then miss this pass.
            if (!o->activeInHierarchy()) break;
            f(*c);
        }
    }
}

// A component that is disabled or inactive now gets start() in a later frame that finds it ready.
// Sizes are read anew on each turn, so objects appended by a start() are started in this same
// pass.
void Engine::startPending() {
    auto& objs = scene_->objects();
    for (std::size_t i = 0; i < objs.size(); ++i) {
        GameObject* o = objs[i].get(); // alive until the end of the frame, as above
        if (o->unstarted_ == 0 || o->isDestroyed() || !o->activeInHierarchy()) continue;
        for (std::size_t j = 0; j < o->components().size(); ++j) {
            Component* c = o->components()[j].get();
            if (c->started_ || !c->enabled_) continue;
            c->started_ = true;
            --o->unstarted_;
            c->start();
        }
    }
}

// Catches the simulation up with the end of this frame in whole steps and carries the remainder
// over. With a step of 0.02 and frames of 0.015, the first frame runs none (0.02 > 0.015), the
// second runs one (0.02 <= 0.03) and the third another (0.04 <= 0.045).
void Engine::physicsSteps(double scaledDt) {
    double target = time_ + scaledDt;
    double step = project_.fixedTimestep;
    // A zero step would never reach the target, and the loop would not end.
    if (step <= 0) return;
    while (simulated_ + step <= target + kTimeEps) {
        simulated_ += step;
        // While set, deltaTime() returns the fixed step instead of the frame's delta.
        inFixed_ = true;
        forEachLive(kHookFixedUpdate, [](Component& c) { c.fixedUpdate(); });
        physics_->step();
        inFixed_ = false;
    }
}

void Engine::runDue() {
    // Only what is due now; what is scheduled while running waits for a later frame
    // unless it is itself already due.
    for (;;) {
        auto it = std::min_element(scheduled_.begin(), scheduled_.end(),
                                   [](const Scheduled& a, const Scheduled& b) {
                                       // The request number breaks ties: of two entries due at 1.0
                                       // with seq 3 and 5, 3 runs first.
                                       return a.at != b.at ? a.at < b.at : a.seq < b.seq;
                                   });
        if (it == scheduled_.end() || it->at > time_ + kTimeEps) break;
        // Copied out and erased first: the routine or operation can schedule more work, which may
        // reallocate scheduled_ and invalidate `it`.
        Scheduled s = *it;
        scheduled_.erase(it);
        GameObject* owner = s.owner.get();
        if (!owner) {
            if (s.routine) s.routine.destroy();
            continue;
        }
        if (s.routine) {
            s.routine.resume();
            if (s.routine.done()) {
                s.routine.destroy();
            } else {
                // Goes back in with the wake time left in its promise and a new seq, behind
                // entries already due at that same time.
                scheduled_.push_back(
                    {s.owner, s.component, s.routine, {}, s.routine.promise().wakeAt, ++seq_});
            }
        } else if (const OpInfo* op = s.component->type().op(s.op)) {
            op->invoke(*s.component, Arg{});
        }
    }
}

// Takes over the coroutine frame: from release() on, the engine must destroy it. A routine that
// finishes in its first step never enters the list.
void Engine::startRoutine(Component* owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    h.promise().wakeAt = time_;
    h.resume(); // the first step runs inside this call
    if (h.done()) {
        h.destroy();
        return;
    }
    scheduled_.push_back({Ref<GameObject>(&owner->gameObject()), owner, h, {}, h.promise().wakeAt, ++seq_});
}

// Leaves the due time in the promise, where startRoutine() and runDue() pick it up. Waiting 0.5 at
// time 2.0 gives 2.5, so the routine resumes in the first frame whose start time reaches that.
void Wait::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeAt = Engine::current().time() + seconds;
}

// The name is looked up only when due, and an unknown one then does nothing. With delay 0, a call
// made in update() runs in the same frame's runDue(), one made in lateUpdate() in the next
// frame's.
void Engine::invoke(Component* owner, const std::string& op, float delay) {
    scheduled_.push_back({Ref<GameObject>(&owner->gameObject()), owner, {}, op, time_ + delay, ++seq_});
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
    // Replaced before destruction starts: an onDisable() or onDestroy() may call destroy() again,
    // and those requests land in the new list for a later frame end.
    pendingDestroy_ = std::move(keep);
    for (GameObject* o : now) {
        if (o->isDestroyed()) continue;
        // Copied because destroyNow() drops the scene's hold on the object, which may free it
        // before the event is sent.
        std::string name = o->name;
        scene_->destroyNow(o);
        event("destroy", name);
    }
    if (!now.empty()) dropScheduledForDestroyed();
    prefs_.flushIfChanged();
    if (pendingLoad_) {
        int i = *pendingLoad_;
        // Cleared before loading, so a load requested by an awake() in the new scene is kept for
        // the next frame's end.
        pendingLoad_.reset();
        loadNow(i);
    }
}

void Engine::runFrame(double dt, const std::function<void()>& actions) {
    gCurrent = this;
    // The scale is read once per frame: 0.02 s at scale 0.5 gives 0.01, and a change made during
    // the frame counts from the next one.
    delta_ = dt * timeScale_;
    input_->newFrame();
    // Comes before the hooks, so a component spawned later in the frame gets start() next frame,
    // ahead of its first update().
    startPending();
    if (actions) actions();
    pointer_->processMouse();
    physicsSteps(delta_);
    forEachLive(kHookUpdate, [](Component& c) { c.update(); });
    runDue();
    forEachLive(kHookLateUpdate, [](Component& c) { c.lateUpdate(); });
    forEachLive(kHookOnGUI, [](Component& c) { c.onGUI(); });
    finishFrame();
    time_ += delta_;
    ++frame_;
}

GameObject* Engine::instantiate(const TemplateRef& t, const Vec3& pos, const Quat& rot) {
    if (!t.desc || !scene_) return nullptr;
    int n = ++instanceCounts_[t.id];
    std::vector<LoadFault> faults;
    GameObject* o = scene_->instantiate(*t.desc, t.id + "#" + std::to_string(n), faults);
    for (auto& f : faults)
        warning(f.text());
    // Placed before awake(), so components already see the requested pose there.
    o->transform().setPosition(pos);
    o->transform().setRotation(rot);
    event("spawn", o->name);
    for (GameObject* g : o->subtree())
        for (auto& c : g->components())
            c->awake();
    return o;
}

// Only queues the object, which hooks can go on using until the frame ends. A negative delay
// counts as 0.
void Engine::destroy(GameObject* o, float delay) {
    if (!o || o->isDestroyed()) return;
    pendingDestroy_.emplace_back(Ref<GameObject>(o), time_ + std::max(0.0f, delay));
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    if (!scene_) return nullptr;
    for (GameObject* o : scene_->withTag(tag))
        if (!o->isDestroyed() && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    if (!scene_) return out;
    for (GameObject* o : scene_->withTag(tag))
        if (!o->isDestroyed() && o->activeInHierarchy()) out.push_back(o);
    return out;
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

void Engine::log(std::string_view text) {
    event("log", text);
}
void Engine::warning(std::string_view text) {
    event("warning", text);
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

// Raises a flag that quitRequested() reports; runFrame() itself does not look at it. Repeated
// calls send no second event.
void Engine::quit() {
    if (!quit_) event("quit", "");
    quit_ = true;
}

// Facades.
namespace gametime {
double now() {
    return Engine::current().time();
}
float delta() {
    return Engine::current().deltaTime();
}
float scale() {
    return Engine::current().timeScale();
}
void setScale(float s) {
    Engine::current().setTimeScale(s);
}
int frame() {
    return Engine::current().frame();
}
} // namespace gametime

void logLine(std::string_view text) {
    Engine::current().log(text);
}
void logWarning(std::string_view text) {
    Engine::current().warning(text);
}

namespace world {
GameObject* findWithTag(const std::string& tag) {
    return Engine::current().findWithTag(tag);
}
std::vector<GameObject*> findAllWithTag(const std::string& tag) {
    return Engine::current().findAllWithTag(tag);
}
GameObject* instantiate(const TemplateRef& t, const Vec3& p, const Quat& r) {
    return Engine::current().instantiate(t, p, r);
}
void destroy(GameObject* o, float delay) {
    Engine::current().destroy(o, delay);
}
void sendMessage(GameObject* o, const std::string& name) {
    Engine::current().sendMessage(o, name);
}
// The upper bound is left out: randomRange(0, 3) gives 0, 1 or 2. An empty or reversed range
// returns lo without drawing, which leaves the generator's sequence untouched.
int randomRange(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(Engine::current().rng());
}
float randomRange(float lo, float hi) {
    if (hi <= lo) return lo;
    std::uniform_real_distribution<float> d(lo, hi);
    return d(Engine::current().rng());
}
void openUrl(const std::string& url) {
    Engine::current().openUrl(url);
}
void quit() {
    Engine::current().quit();
}
} // namespace world

namespace scenes {
void load(const std::string& name) {
    Engine::current().requestLoad(name);
}
void load(int index) {
    Engine::current().requestLoad(index);
}
// Needs a scene. After load() it still gives the old index until the frame ends.
int activeBuildIndex() {
    return Engine::current().scene().buildIndex();
}
std::string activeName() {
    return Engine::current().scene().name();
}
} // namespace scenes

} // namespace wf
