/*
 * Keeps a per-thread pointer to the running game's context and routes the free functions for time,
 * logging and the world through it, so makeCurrent() must have run on the calling thread before
 * they are used. The context itself keeps a table of services by slot, a list of operation calls
 * in progress and counters by class name, and answers tag lookups from the scene graph.
 */
#include "engine/core/context.h"

#include "engine/core/component.h"
#include "engine/core/graph.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <atomic>
#include <cassert>

namespace wf {

namespace {
// The game whose frame this thread is running: set by that engine, so that components
// need no pointer to it.
thread_local Context* tCurrent = nullptr;
} // namespace

Context::~Context() {
    release();
}

Context& Context::current() {
    assert(tCurrent && "no running game");
    return *tCurrent;
}

Context* Context::currentOrNull() {
    return tCurrent;
}

void Context::makeCurrent() {
    tCurrent = this;
}

void Context::release() {
    // Destroying a context that is not current must leave the one that took its place on this
    // thread untouched.
    if (tCurrent == this) tCurrent = nullptr;
}

std::size_t Context::nextSlot() {
    // Slot numbers are shared by all contexts and threads, hence the atomic; none is given back.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Context::provide(std::size_t slot, void* service) {
    // Slots may be filled in any order, and the gaps read as null: providing slot 5 in an empty
    // table makes six entries, five of them null.
    if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
    services_[slot] = service;
}

bool Context::enterCall(const Component* c, const OpInfo* op) {
    // Refuses a component and operation pair already in progress, so an operation that leads back
    // to itself does not recurse. Only a true return has added an entry.
    for (auto& [comp, o] : calling_)
        if (comp == c && o == op) return false;
    calling_.emplace_back(c, op);
    return true;
}

int& Context::counter(std::string_view className) {
    // The key is copied into a string only on first use. The returned reference must not be kept
    // across resetCounters(), which clears the map.
    auto it = counters_.find(className);
    if (it == counters_.end()) it = counters_.emplace(std::string(className), 0).first;
    return it->second;
}

void Context::resetCounters() {
    counters_.clear();
    // Types that declare a counter are listed at 0 from the outset; other names appear once
    // counter() is asked for them.
    for (auto& t : Registry::get().types())
        if (t->hasCounter) counters_[t->name] = 0;
}

GameObject* Context::findWithTag(const std::string& tag) {
    // Objects marked destroyed can still be in the graph, so they are filtered out along with
    // inactive ones. Without a graph the result is null.
    if (SceneGraph* g = graph())
        for (GameObject* o : g->withTag(tag))
            if (!o->isDestroyed() && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Context::findAllWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (SceneGraph* g = graph())
        for (GameObject* o : g->withTag(tag))
            if (!o->isDestroyed() && o->activeInHierarchy()) out.push_back(o);
    return out;
}

// Facades.
namespace gametime {
double now() {
    return Context::current().time();
}
float delta() {
    return Context::current().deltaTime();
}
float scale() {
    return Context::current().timeScale();
}
void setScale(float s) {
    Context::current().setTimeScale(s);
}
int frame() {
    return Context::current().frame();
}
} // namespace gametime

void logLine(std::string_view text) {
    Context::current().log(text);
}
void logWarning(std::string_view text) {
    Context::current().warning(text);
}

namespace world {
GameObject* findWithTag(const std::string& tag) {
    return Context::current().findWithTag(tag);
}
std::vector<GameObject*> findAllWithTag(const std::string& tag) {
    return Context::current().findAllWithTag(tag);
}
GameObject* instantiate(const TemplateRef& t, const Vec3& p, const Quat& r) {
    return Context::current().instantiate(t, p, r);
}
void destroy(GameObject* o, float delay) {
    Context::current().destroy(o, delay);
}
void sendMessage(GameObject* o, const std::string& name) {
    Context::current().sendMessage(o, name, {});
}
int randomRange(int lo, int hi) {
    // The upper end is excluded, so 1 and 4 give 1, 2 or 3. An empty or reversed range returns lo
    // without drawing from the generator, which leaves the random sequence where it was.
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(Context::current().rng());
}
float randomRange(float lo, float hi) {
    if (hi <= lo) return lo;
    std::uniform_real_distribution<float> d(lo, hi);
    return d(Context::current().rng());
}
void openUrl(const std::string& url) {
    Context::current().openUrl(url);
}
void quit() {
    Context::current().quit();
}
} // namespace world

} // namespace wf
