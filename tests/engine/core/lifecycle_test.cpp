// The frame order, timed routines, delayed calls, messages and tag lookups, observed
// through a probe component that logs every hook it receives.
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace wf {

// Every probe of every game in the process appends here, so the order of the entries is the order
// in which the hooks ran, across objects and components, and tests compare the whole list. It
// outlives each TestGame: the fixture empties it before a test, and a test that wants to look at a
// later stretch alone empties it again itself.
std::vector<std::string> gProbeLog;

// An entry reads "label.what", so two probes in one scene can be told apart by their labels. The
// hooks that run each frame stay quiet when logFrames is false, which lets tests of routines,
// messages and scene loads compare a short list; start, disable and trigger entries are logged
// either way.
class Probe : public Component {
    WF_COMPONENT(Probe)
  public:
    std::string label = "p";
    bool logFrames = true;
    float waitFor = 0.1f;
    int taps = 0;
    void log(const std::string& what) { gProbeLog.push_back(label + "." + what); }
    void start() override { log("start"); }
    void update() override {
        if (logFrames) log("update");
    }
    void lateUpdate() override {
        if (logFrames) log("late");
    }
    void fixedUpdate() override {
        if (logFrames) log("fixed");
    }
    void onGUI() override {
        if (logFrames) log("gui");
    }
    void onTriggerEnter(Collider& c) override { log("enter:" + c.gameObject().name); }
    void onDisable() override { log("disable"); }
    void OnTap() {
        ++taps;
        log("tap");
    }
    // The frame number is part of the entry, so a test that expects "later@5" checks the moment of
    // the call as well as the call.
    void Later() { log("later@" + std::to_string(gametime::frame())); }
    void BeginRoutine() { startRoutine(routine()); }
    // The frame is asked for again after the wait, so the two entries show both ends of it: with
    // the default 0.1 s, begun on frame 1, they are routine-first@1 and routine-second@6.
    Routine routine() {
        log("routine-first@" + std::to_string(gametime::frame()));
        co_await wait(waitFor);
        log("routine-second@" + std::to_string(gametime::frame()));
    }
    void ScheduleLater() { invoke("Later", 0.1f); }
};

// The strings here are what the tests' scene texts and scripts use, such as "waitFor: 0" or "call
// a Probe BeginRoutine". Renaming one means changing those texts too.
void Probe::reflect(TypeBuilder<Probe>& t) {
    t.setting("label", &Probe::label)
        .setting("logFrames", &Probe::logFrames)
        .setting("waitFor", &Probe::waitFor)
        .state("taps", &Probe::taps)
        .op("OnTap", &Probe::OnTap)
        .op("Later", &Probe::Later)
        .hidden()
        .op("BeginRoutine", &Probe::BeginRoutine)
        .op("ScheduleLater", &Probe::ScheduleLater);
}

// A class that overrides one hook, and one that inherits it: passes skip the classes that
// override nothing, so an inherited override must still count.
class LateProbe : public Component {
    WF_COMPONENT(LateProbe)
  public:
    // There is no label setting in this class, so the object's name marks the entry, as in
    // "Plain.late".
    void lateUpdate() override { gProbeLog.push_back(gameObject().name + ".late"); }
};
void LateProbe::reflect(TypeBuilder<LateProbe>&) {}
class InheritedLateProbe : public LateProbe {
    WF_COMPONENT(InheritedLateProbe)
};
void InheritedLateProbe::reflect(TypeBuilder<InheritedLateProbe>&) {}
// Makes an instance of its template in its start step or in its first update; or, with
// `hide`, switches its own object off in its update.
class Spawner : public Component {
    WF_COMPONENT(Spawner)
  public:
    TemplateRef spawn;
    bool inStart = true, hide = false;
    void start() override {
        // This runs while the start pass is still under way, which is how a test gets an object
        // that joins that very pass.
        if (inStart) world::instantiate(spawn, {0, 0, 0}, Quat(1, 0, 0, 0));
    }
    void update() override {
        // With the Spawner listed before a Probe on the same object, this takes effect before the
        // Probe's update is reached: the log gets c.disable and no c.update.
        if (hide) gameObject().setActive(false);
        // The exchange empties the reference as it is used, so the update of the next frame finds
        // nothing to make. Without it there would be a new instance each frame. A Spawner with no
        // template, as on object C, is passed over by the same check.
        if (!inStart && spawn) world::instantiate(std::exchange(spawn, {}), {0, 0, 0}, Quat(1, 0, 0, 0));
    }
};
void Spawner::reflect(TypeBuilder<Spawner>& t) {
    t.setting("spawn", &Spawner::spawn).setting("inStart", &Spawner::inStart).setting("hide", &Spawner::hide);
}
// The hook masks are checked while compiling. The base class must count as overriding nothing, or
// no class could be skipped, and the inherited override must give the same mask as the direct one.
// Probe has to cover kAllHooks, so a hook added to that mask stops the build until Probe overrides
// it too.
static_assert(hooksOf<Component>() == 0);
static_assert(hooksOf<LateProbe>() == kHookLateUpdate);
static_assert(hooksOf<InheritedLateProbe>() == kHookLateUpdate);
static_assert(hooksOf<Probe>() == kAllHooks);

namespace {
// The comma expression registers the four types as the variable is initialized, before the tests
// run, so that scenes can name them as component types. Nothing reads the variable itself, hence
// maybe_unused.
[[maybe_unused]] const bool registered =
    (registerType<Probe>(Registry::get()), registerType<LateProbe>(Registry::get()),
     registerType<InheritedLateProbe>(Registry::get()), registerType<Spawner>(Registry::get()), true);

using test::TestGame;

class Lifecycle : public ::testing::Test {
  protected:
    // Without this the entries of an earlier test in the same process would show up in the next
    // one's comparison.
    void SetUp() override { gProbeLog.clear(); }
};

TEST_F(Lifecycle, FrameOrderFollowsTheContract) {
    TestGame g({{"Main", R"(
objects:
  - name: A
    components:
      - type: Probe
        label: a
  - name: B
    components:
      - type: Probe
        label: b
)"}});
    ASSERT_TRUE(g.ok());
    g.run(2);
    // Each pass covers both objects before the next pass begins, and start comes only once. That
    // makes 2 starts plus 2 frames of 4 passes over 2 objects, 18 entries. The default frame is as
    // long as a fixed step, so there is one fixed update in each.
    std::vector<std::string> want = {"a.start",  "b.start",  "a.fixed", "b.fixed", "a.update", "b.update",
                                     "a.late",   "b.late",   "a.gui",   "b.gui",   "a.fixed",  "b.fixed",
                                     "a.update", "b.update", "a.late",  "b.late",  "a.gui",    "b.gui"};
    EXPECT_EQ(gProbeLog, want);
}

TEST_F(Lifecycle, HooksReachOverridesOnlyAndLateStartersJoinInOrder) {
    TestGame g({{"Main", R"(
objects:
  - name: Plain
    components:
      - type: LateProbe
  - name: Idle
    id: idle
    active: false
    components:
      - type: Probe
        label: idle
  - name: Heir
    components:
      - type: InheritedLateProbe
  - name: Off
    id: off
    components:
      - type: Probe
        label: off
        enabled: false
)"}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    // Neither probe has started, so neither logs anything, though their logFrames is on.
    EXPECT_EQ(gProbeLog, (std::vector<std::string>{"Plain.late", "Heir.late"}));
    // Components that could not start (inactive object, disabled component) start on the
    // first frame they can, in the scene's order.
    gProbeLog.clear();
    // The two are switched on in the reverse of their scene order on purpose: idle.start must
    // still come before off.start.
    g.obj("off")->getComponent<Probe>()->setEnabled(true);
    g.obj("idle")->setActive(true);
    g.run(1);
    // The late starters take their scene places in every pass instead of going to the end:
    // idle.late falls between Plain.late and Heir.late. The two LateProbe objects started in the
    // first frame and appear in the late pass alone.
    std::vector<std::string> want = {"idle.start",  "off.start",  "idle.fixed", "off.fixed",
                                     "idle.update", "off.update", "Plain.late", "idle.late",
                                     "Heir.late",   "off.late",   "idle.gui",   "off.gui"};
    EXPECT_EQ(gProbeLog, want);
}

TEST_F(Lifecycle, PassesTakeInObjectsMadeOrSwitchedOffDuringThem) {
    // An instance made in a start step starts in the same pass, after the scene's objects,
    // and has every hook of that frame; one made in an update starts on the next frame. An
    // object switched off by one of its components gets no more hooks, from the next
    // component on.
    TestGame g({{"Main", R"(
objects:
  - name: A
    components:
      - {type: Spawner, spawn: early}
      - {type: Probe, label: a}
  - name: B
    components:
      - {type: Spawner, spawn: late, inStart: false}
      - {type: Probe, label: b}
  - name: C
    components:
      - {type: Spawner, inStart: false, hide: true}
      - {type: Probe, label: c}
templates:
  - name: Early
    id: early
    components:
      - {type: Probe, label: e}
  - name: Late
    id: late
    components:
      - {type: Probe, label: l}
)"}});
    ASSERT_TRUE(g.ok());
    g.run(2);
    // In the first frame e, made by A's start, follows c through the start and fixed passes. C
    // goes off in the update pass, so c.disable stands where c.update would, and c has no late or
    // gui entry. The second frame opens with l.start, since B made that object during the first
    // frame's updates; from there l comes after e, in the order they were made.
    std::vector<std::string> want = {"a.start",  "b.start",  "c.start",  "e.start",  "a.fixed",   "b.fixed",
                                     "c.fixed",  "e.fixed",  "a.update", "b.update", "c.disable", "e.update",
                                     "a.late",   "b.late",   "e.late",   "a.gui",    "b.gui",     "e.gui",
                                     "l.start",  "a.fixed",  "b.fixed",  "e.fixed",  "l.fixed",   "a.update",
                                     "b.update", "e.update", "l.update", "a.late",   "b.late",    "e.late",
                                     "l.late",   "a.gui",    "b.gui",    "e.gui",    "l.gui"};
    EXPECT_EQ(gProbeLog, want);
}

TEST_F(Lifecycle, PhysicsStepsFollowTheGameTimeNotTheFrames) {
    TestGame g({{"Main", "objects:\n  - name: A\n    components:\n      - type: Probe\n"}});
    // dt of two fixed steps: two physics steps per frame; half a step: one every other frame.
    g.run(3, "", 0.04);
    // A fixed step is 0.02 s, so 3 frames of 0.04 s hold 0.12 s, or 6 steps.
    EXPECT_EQ(std::count(gProbeLog.begin(), gProbeLog.end(), "p.fixed"), 6);
    gProbeLog.clear();
    // Time short of a whole step is carried over to the next frame: 4 frames of 0.01 s add up to
    // 0.04 s, or 2 steps.
    g.run(4, "", 0.01);
    EXPECT_EQ(std::count(gProbeLog.begin(), gProbeLog.end(), "p.fixed"), 2);
}

TEST_F(Lifecycle, RoutineRunsFirstStepInsideStartAndResumesAfterExactlyTheWait) {
    TestGame g({{"Main", "objects:\n  - name: A\n    id: a\n    components:\n      - type: Probe\n        "
                         "logFrames: false\n"}});
    g.run(1);
    g.step([&] {
        g.comp<Probe>("a")->BeginRoutine();
        // The first step already ran inside the call.
        EXPECT_EQ(gProbeLog.back(), "p.routine-first@1");
    });
    g.run(10);
    // Started at frame 1 (time 0.02); due at time 0.12 = frame 6.
    EXPECT_EQ(gProbeLog.back(), "p.routine-second@6");
    // The run goes on to frame 11, well past the due frame, so a routine that resumed again, or
    // logged anything else, would be noticed.
    EXPECT_EQ(std::count(gProbeLog.begin(), gProbeLog.end(), "p.routine-second@6"), 1);
}

TEST_F(Lifecycle, ARoutineWaitOfNothingResumesOnTheNextFrame) {
    // Resuming in the frame the wait began would let a routine that waits 0 in a loop run
    // for ever within one frame.
    for (const char* wait : {"0", "0.000001"}) {
        // The fixture clears the log once for the whole test, but this loop builds a new game for
        // each wait.
        gProbeLog.clear();
        TestGame g({{"Main", std::string("objects:\n  - name: A\n    id: a\n    components:\n      - type: "
                                         "Probe\n        logFrames: false\n        waitFor: ") +
                                 wait + "\n"}});
        // The second wait is a microsecond, far shorter than a 0.02 s frame. It has to behave like
        // 0: begun on frame 1, resumed on frame 2.
        g.run(4, "1 call a Probe BeginRoutine");
        EXPECT_EQ(gProbeLog, (std::vector<std::string>{"p.start", "p.routine-first@1", "p.routine-second@2"}))
            << "wait " << wait;
    }
}

TEST_F(Lifecycle, RoutineStopsWhenItsObjectIsDestroyed) {
    TestGame g({{"Main", "objects:\n  - name: A\n    id: a\n    components:\n      - type: Probe\n        "
                         "logFrames: false\n"}});
    g.run(1);
    g.step([&] {
        g.comp<Probe>("a")->BeginRoutine();
        // The object is destroyed in the same step that began the routine, while its 0.1 s wait is
        // still open. That wait would end on frame 6, within the ten frames run next, so a routine
        // that outlived its object would log after p.disable.
        world::destroy(g.obj("a"));
    });
    g.run(10);
    EXPECT_EQ(gProbeLog.back(), "p.disable");
    EXPECT_EQ(g.obj("a"), nullptr);
    EXPECT_TRUE(g.has("destroy: A"));
}

TEST_F(Lifecycle, DelayedCallByNameRunsOnceWhenDue) {
    TestGame g({{"Main", "objects:\n  - name: A\n    id: a\n    components:\n      - type: Probe\n        "
                         "logFrames: false\n"}});
    // Called on frame 0, the 0.1 s delay is five frames of 0.02 s, so the call is due on frame 5.
    g.run(2, "0 call a Probe ScheduleLater");
    g.run(10);
    EXPECT_EQ(std::count(gProbeLog.begin(), gProbeLog.end(), "p.later@5"), 1);
}

TEST_F(Lifecycle, MessageReachesEveryReceiverOfTheObjectAndNothingElse) {
    TestGame g({{"Main", R"(
objects:
  - name: A
    id: a
    components:
      - type: Probe
        label: one
        logFrames: false
      - type: Probe
        label: two
        enabled: false
        logFrames: false
  - name: B
    id: b
    components:
      - type: BoxCollider
)"}});
    g.run(1);
    world::sendMessage(g.obj("a"), "OnTap");
    world::sendMessage(g.obj("b"), "OnTap"); // no receiver: nothing happens
    // The disabled probe never started, so there is no two.start, yet the message reaches it:
    // being disabled holds back the frame hooks, not messages.
    EXPECT_EQ(gProbeLog, (std::vector<std::string>{"one.start", "one.tap", "two.tap"}));
}

TEST_F(Lifecycle, TagLookupsSkipInactiveAndDestroyedObjects) {
    TestGame g({{"Main", R"(
objects:
  - name: Hidden
    tag: Enemy
    active: false
  - name: Parent
    active: false
    children:
      - name: Child
        tag: Enemy
  - name: First
    id: first
    tag: Enemy
  - name: Second
    tag: Enemy
  - name: Other
    tag: Enemy1
)"}});
    g.run(1);
    ASSERT_NE(world::findWithTag("Enemy"), nullptr);
    // Two objects with the tag come earlier in the scene: Hidden is inactive itself, while Child
    // is passed over only because its parent is.
    EXPECT_EQ(world::findWithTag("Enemy")->name, "First");
    auto all = world::findAllWithTag("Enemy");
    // Enemy1 is not counted, so the tag has to match as a whole and not by its beginning; the last
    // check below shows that case matters too.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->name, "Second");
    world::destroy(g.obj("first"));
    g.run(1);
    EXPECT_EQ(world::findWithTag("Enemy")->name, "Second");
    EXPECT_EQ(world::findWithTag("enemy"), nullptr);
}

TEST_F(Lifecycle, DeactivationTellsOnDisableAndStopsFrames) {
    TestGame g({{"Main", "objects:\n  - name: A\n    id: a\n    children:\n      - name: K\n        "
                         "components:\n          - type: Probe\n"}});
    g.run(1);
    gProbeLog.clear();
    // The probe sits on the child K, not on the object switched off, so the disable has to travel
    // down the tree. Its logFrames is on, so either of the next two frames would add entries if K
    // still got hooks.
    g.obj("a")->setActive(false);
    g.run(2);
    EXPECT_EQ(gProbeLog, (std::vector<std::string>{"p.disable"}));
}

TEST_F(Lifecycle, SceneLoadTakesEffectAtTheEndOfTheFrameAndTheLastRequestWins) {
    TestGame g(
        {{"A", "objects:\n  - name: X\n    components:\n      - type: Probe\n        logFrames: false\n"},
         {"B", "objects: []\n"},
         {"C", "objects:\n  - name: Y\n    components:\n      - type: Probe\n        label: y\n        "
               "logFrames: false\n"}});
    g.run(1);
    g.step([&] {
        // One request is by name and one by index. Index 2 is C, and as the later request it
        // replaces B, which is never loaded.
        g.engine().requestLoad("B");
        g.engine().requestLoad(2);
        EXPECT_EQ(g.engine().scene().name(), "A");
    });
    EXPECT_EQ(g.engine().scene().name(), "C");
    // The old scene's objects are told of their end, but y.start is not there yet although C is
    // already the current scene.
    EXPECT_EQ(gProbeLog, (std::vector<std::string>{"p.start", "p.disable"}));
    g.run(1);
    EXPECT_EQ(gProbeLog.back(), "y.start"); // objects of a new scene start in the next frame
    EXPECT_EQ(g.framedEvents().back(), "1 load: C 2");
}

TEST_F(Lifecycle, InstancesGetNumberedIdsAndJoinTheEndOfTheOrder) {
    TestGame g({{"Main", R"(
objects:
  - name: A
templates:
  - name: Bullet
    id: bullet
    components:
      - type: Probe
        logFrames: false
)"}});
    g.run(1);
    // No component setting resolves this reference, so the test builds it by hand from the
    // template's id and a pointer into the loaded scene's description.
    TemplateRef t{"bullet", &g.engine().scene().desc().templates[0]};
    GameObject* one = world::instantiate(t, {1, 2, 3}, quatFromEuler({0, 90, 0}));
    world::instantiate(t, {0, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_EQ(one->id, "bullet#1");
    EXPECT_EQ(g.engine().scene().objects().back()->id, "bullet#2");
    EXPECT_NEAR(one->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(g.has("spawn: Bullet"));
    g.run(1);
    // Both instances were made between frames and start together in the next one. The scene's own
    // object has no probe, so the two entries are theirs.
    EXPECT_EQ(std::count(gProbeLog.begin(), gProbeLog.end(), "p.start"), 2);
}

TEST_F(Lifecycle, DestroyAfterDelayWaitsForTheGameTime) {
    TestGame g({{"Main", "objects:\n  - name: A\n    id: a\n"}});
    g.run(1);
    // One frame has run, so the time is 0.02 s and the object is due to go at 0.12 s. Four more
    // frames reach 0.10 s, where it must still exist; two more reach 0.14 s, where it must be
    // gone.
    world::destroy(g.obj("a"), 0.1f);
    g.run(4);
    EXPECT_NE(g.obj("a"), nullptr);
    g.run(2);
    EXPECT_EQ(g.obj("a"), nullptr);
}

TEST_F(Lifecycle, ReferencesToDestroyedObjectsReadAsMissing) {
    // Whatever else holds the object: a collider in contact is held by the physics world
    // until its exits are delivered.
    TestGame g({{"Main", "objects:\n  - name: A\n    id: a\n  - name: Zone\n    id: z\n    components:\n"
                         "      - {type: BoxCollider, isTrigger: true}\n  - name: Body\n    id: b\n"
                         "    components: [{type: BoxCollider}]\n"}});
    // Zone and Body both lie at the origin, so these frames bring them into contact before either
    // is destroyed.
    g.run(2);
    for (const char* id : {"a", "z", "b"}) {
        Ref<GameObject> r(g.obj(id));
        // Object a has no collider, so its reference is empty from the start; only the object's
        // reference is checked before the destruction.
        Ref<Collider> c(g.obj(id)->getComponent<Collider>());
        EXPECT_TRUE(r);
        world::destroy(g.obj(id));
        EXPECT_TRUE(r) << id; // until the end of the frame
        g.run(1);
        EXPECT_FALSE(r) << id;
        EXPECT_EQ(r.get(), nullptr);
        EXPECT_FALSE(c) << id;
    }
}

TEST_F(Lifecycle, TimeScaleScalesDeltaAndGameTime) {
    TestGame g({{"Main", "objects: []\n"}});
    g.run(5);
    g.engine().setTimeScale(0);
    g.run(5);
    // Five frames of 0.02 s make 0.1 s, and the five at scale 0 add nothing. At half scale the two
    // frames below add 0.01 s each, giving 0.12 s.
    EXPECT_NEAR(g.engine().time(), 0.1, 1e-9);
    g.engine().setTimeScale(0.5f);
    g.run(2);
    EXPECT_NEAR(g.engine().time(), 0.12, 1e-9);
}

TEST_F(Lifecycle, RandomRangeExcludesTheUpperBound) {
    TestGame g({{"Main", "objects: []\n"}});
    std::set<int> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(world::randomRange(1, 7));
    // With 500 draws from six values a missing one is practically ruled out, so comparing the sets
    // checks both that 1 to 6 all come up and that 7 does not.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // An empty range gives its lower bound.
    EXPECT_EQ(world::randomRange(3, 3), 3);
}

TEST_F(Lifecycle, OnlyHttpLinksAreOpened) {
    TestGame g({{"Main", "objects: []\n"}});
    world::openUrl("https://example.com/a?b=c");
    world::openUrl("file:///etc/passwd");
    world::openUrl("https://x.com/$(rm -rf ~)\"; ls");
    EXPECT_TRUE(g.has("url: https://example.com/a?b=c"));
    // The count covers all three calls. The third text starts with https as well, yet leaves no
    // event, so the beginning of a link is not all that decides. The rfind at position 0 asks
    // whether a line starts with "url:".
    EXPECT_EQ(
        std::count_if(g.events().begin(), g.events().end(), [](auto& l) { return l.rfind("url:", 0) == 0; }),
        1);
}

} // namespace
} // namespace wf
