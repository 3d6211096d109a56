// Trigger contacts: entry once, stay every physics step (the entry's included), exit on
// separation and when a side goes away, the order of a step's reports, exact shapes under
// rotation and scale, and reactions during delivery. A probe logs every report it receives
// as "SELF.kind(OTHER)".
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wf {

class ContactProbe : public Component {
    WF_COMPONENT(ContactProbe)
  public:
    bool destroyOtherOnEnter = false;
    bool destroySelfOnEnter = false;
    bool hideOtherOnEnter = false;
    void report(const char* kind, Collider& other) {
        logLine(gameObject().name + "." + kind + "(" + other.gameObject().name + ")");
    }
    void onTriggerEnter(Collider& other) override {
        report("enter", other);
        if (destroyOtherOnEnter) world::destroy(&other.gameObject());
        if (destroySelfOnEnter) world::destroy(&gameObject());
        if (hideOtherOnEnter) other.gameObject().setActive(false);
    }
    void onTriggerStay(Collider& other) override { report("stay", other); }
    void onTriggerExit(Collider& other) override { report("exit", other); }
};

void ContactProbe::reflect(TypeBuilder<ContactProbe>& t) {
    t.setting("destroyOtherOnEnter", &ContactProbe::destroyOtherOnEnter)
        .setting("destroySelfOnEnter", &ContactProbe::destroySelfOnEnter)
        .setting("hideOtherOnEnter", &ContactProbe::hideOtherOnEnter);
}

namespace {
[[maybe_unused]] const bool registered = (registerType<ContactProbe>(Registry::get()), true);

using test::TestGame;

// The probe's lines as "FRAME TEXT", in delivery order.
std::vector<std::string> reports(const TestGame& g) {
    std::vector<std::string> out;
    for (const std::string& l : g.framedEvents()) {
        auto at = l.find(" log: ");
        if (at != std::string::npos) out.push_back(l.substr(0, at) + " " + l.substr(at + 6));
    }
    return out;
}

int countOf(const TestGame& g, const std::string& text) {
    return g.count("log: " + text);
}

// A trigger box of size 2 at the origin and a solid ball far away, both probed.
const char* kZoneAndBall = R"(
objects:
  - name: Zone
    components:
      - type: BoxCollider
        size: [2, 2, 2]
        isTrigger: true
      - type: ContactProbe
  - name: Ball
    position: [10, 0, 0]
    components:
      - type: SphereCollider
        radius: 0.5
      - type: ContactProbe
)";

TEST(Contacts, LifecyclesStepByStep) {
    // One physics step a frame, except where a frame is longer. Entry and first stay come in
    // the step in which the contact begins, both sides' entries before their stays.
    struct Case {
        const char* what;
        const char* script;
        int frames;
        std::vector<std::string> want;
        double dt = 0.02;
    } cases[] = {
        {"enters, stays, leaves",
         "2 move Ball 1.4 0 0\n5 move Ball 1.6 0 0",
         7,
         {"2 Zone.enter(Ball)", "2 Ball.enter(Zone)", "2 Zone.stay(Ball)", "2 Ball.stay(Zone)",
          "3 Zone.stay(Ball)", "3 Ball.stay(Zone)", "4 Zone.stay(Ball)", "4 Ball.stay(Zone)",
          "5 Zone.exit(Ball)", "5 Ball.exit(Zone)"}},
        {"one step of contact",
         "2 move Ball 0 0 0\n3 move Ball 10 0 0",
         5,
         {"2 Zone.enter(Ball)", "2 Ball.enter(Zone)", "2 Zone.stay(Ball)", "2 Ball.stay(Zone)",
          "3 Zone.exit(Ball)", "3 Ball.exit(Zone)"}},
        {"begins and ends between two steps", "2 move Ball 0 0 0\n2 move Ball 10 0 0", 4, {}},
        {"three steps in the frame of the entry",
         "1 move Ball 0 0 0",
         2,
         {"1 Zone.enter(Ball)", "1 Ball.enter(Zone)", "1 Zone.stay(Ball)", "1 Ball.stay(Zone)",
          "1 Zone.stay(Ball)", "1 Ball.stay(Zone)", "1 Zone.stay(Ball)", "1 Ball.stay(Zone)"},
         0.06},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g({{"Main", kZoneAndBall}});
        ASSERT_TRUE(g.ok());
        g.run(c.frames, c.script, c.dt);
        EXPECT_EQ(reports(g), c.want);
    }
}

TEST(Contacts, AStepReportsExitsFirstThenEachContactInPairOrder) {
    // Pairs go by the ages of their colliders (file order here). In one step: Late leaves,
    // Ball enters and Old stays; Ball's entry and first stay sit where its stays will go.
    std::string scene = kZoneAndBall;
    for (const char* name : {"Old", "Late"})
        scene += std::string("  - {name: ") + name +
                 ", components: [{type: SphereCollider, radius: 0.5}, {type: ContactProbe}]}\n";
    TestGame g({{"Main", scene}});
    ASSERT_TRUE(g.ok());
    g.run(2, "1 move Ball 0 0 0\n1 move Late 10 0 0");
    std::vector<std::string> step1;
    for (const std::string& r : reports(g))
        if (r.rfind("1 ", 0) == 0) step1.push_back(r.substr(2));
    EXPECT_EQ(step1, (std::vector<std::string>{"Zone.exit(Late)", "Late.exit(Zone)", "Zone.enter(Ball)",
                                               "Ball.enter(Zone)", "Zone.stay(Ball)", "Ball.stay(Zone)",
                                               "Zone.stay(Old)", "Old.stay(Zone)"}));
}

TEST(Contacts, StayIsReportedOnEveryPhysicsStepNotEveryFrame) {
    TestGame g({{"Main", kZoneAndBall}});
    g.run(1, "0 move Ball 0 0 0");
    // Three fixed steps fit in a frame of 0.06 s.
    g.clearEvents();
    g.run(1, "", 0.06);
    EXPECT_EQ(countOf(g, "Zone.stay(Ball)"), 3);
    EXPECT_EQ(countOf(g, "Ball.stay(Zone)"), 3);
    EXPECT_EQ(countOf(g, "Zone.enter(Ball)"), 0);
}

TEST(Contacts, OnlyPairsWithATriggerTouch) {
    struct Case {
        bool firstTrigger, secondTrigger, touch;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstTrigger) + "/" + std::to_string(c.secondTrigger));
        std::string scene = std::string(R"(
objects:
  - name: A
    components:
      - type: BoxCollider
        isTrigger: )") + (c.firstTrigger ? "true" : "false") +
                            R"(
      - type: ContactProbe
  - name: B
    position: [0.5, 0, 0]
    components:
      - type: CapsuleCollider
        isTrigger: )" + (c.secondTrigger ? "true" : "false") +
                            R"(
      - type: ContactProbe
)";
        TestGame g({{"Main", scene}});
        ASSERT_TRUE(g.ok());
        g.run(2);
        EXPECT_EQ(countOf(g, "A.enter(B)"), c.touch ? 1 : 0);
        EXPECT_EQ(countOf(g, "B.enter(A)"), c.touch ? 1 : 0);
        EXPECT_EQ(countOf(g, "A.stay(B)"), c.touch ? 2 : 0);
    }
}

// Whether a probed object "Zone" (lines of its object entry) and another, "Other", touch
// in the first step.
bool touches(const std::string& zone, const std::string& other) {
    std::string scene = "objects:\n  - name: Zone\n" + zone + "\n  - name: Other\n" + other + "\n";
    TestGame g({{"Main", scene}});
    EXPECT_TRUE(g.ok()) << scene;
    g.run(1);
    return countOf(g, "Zone.enter(Other)") == 1;
}

TEST(Contacts, ShapesAreExactUnderRotationAndScale) {
    const std::string triggerBox2 = R"(    components:
      - {type: BoxCollider, size: [2, 2, 2], isTrigger: true}
      - {type: ContactProbe})";
    auto ball = [](const std::string& pos, float r = 0.1f) {
        return "    position: " + pos +
               "\n    components:\n      - {type: SphereCollider, radius: " + std::to_string(r) +
               "}\n      - {type: ContactProbe}";
    };
    auto cube = [](const std::string& pos) {
        return "    position: " + pos +
               "\n    components:\n      - {type: BoxCollider}\n      - {type: ContactProbe}";
    };
    auto smallCapsule = [](const std::string& pos, float height) {
        return "    position: " + pos +
               "\n    components:\n      - {type: CapsuleCollider, radius: 0.4, height: " +
               std::to_string(height) + "}\n      - {type: ContactProbe}";
    };
    const std::string capsule4 = R"(    components:
      - {type: CapsuleCollider, radius: 0.5, height: 4, isTrigger: true}
      - {type: ContactProbe})";
    struct Case {
        const char* what;
        std::string zone, other;
        bool touch;
    } cases[] = {
        {"plain box edge, just inside", triggerBox2, ball("[1.09, 0, 0]"), true},
        {"plain box edge, just outside", triggerBox2, ball("[1.11, 0, 0]"), false},
        {"box corner region outside the sphere", triggerBox2, ball("[1.08, 1.08, 1.08]"), false},
        // Turned 45 degrees, the box reaches sqrt(2) along X ...
        {"rotated box reaches its corner", "    rotation: [0, 45, 0]\n" + triggerBox2, ball("[1.45, 0, 0]"),
         true},
        // ... but its bounding box corner is empty.
        {"rotated box leaves its bounds' corner empty", "    rotation: [0, 45, 0]\n" + triggerBox2,
         ball("[1.2, 0, 1.2]"), false},
        {"scaled box grows", "    scale: [3, 1, 1]\n" + triggerBox2, ball("[3.05, 0, 0]"), true},
        {"scaled box stops at its size", "    scale: [3, 1, 1]\n" + triggerBox2, ball("[3.15, 0, 0]"), false},
        {"negative scale counts by size", "    scale: [-3, 1, 1]\n" + triggerBox2, ball("[-3.05, 0, 0]"),
         true},
        {"box center is in the object's space",
         "    scale: [2, 2, 2]\n    components:\n      - {type: BoxCollider, center: [1, 0, 0], isTrigger: "
         "true}\n      - {type: ContactProbe}",
         ball("[3.05, 0, 0]"), true},
        {"sphere radius takes the largest scale",
         "    scale: [1, 3, 1]\n    components:\n      - {type: SphereCollider, radius: 0.5, isTrigger: "
         "true}\n"
         "      - {type: ContactProbe}",
         ball("[1.55, 0, 0]"), true},
        {"capsule stands along Y with its caps", capsule4, ball("[0, 2.05, 0]"), true},
        {"capsule is thin across", capsule4, ball("[0.65, 0, 0]"), false},
        {"rotated capsule lies along X", "    rotation: [0, 0, 90]\n" + capsule4, ball("[2.05, 0, 0]"), true},
        {"capsule height scales with Y", "    scale: [1, 2, 1]\n" + capsule4, ball("[0, 4.05, 0]"), true},
        {"box against a rotated box's edge", "    rotation: [0, 45, 0]\n" + triggerBox2, cube("[1.9, 0, 0]"),
         true},
        {"box beside a rotated box's edge", "    rotation: [0, 45, 0]\n" + triggerBox2, cube("[1.95, 0, 0]"),
         false},
        // Unturned boxes take a shortcut past Bullet's contact generation.
        {"unturned boxes overlapping", triggerBox2, cube("[1.45, 0.3, -0.2]"), true},
        {"unturned box apart by a hair", triggerBox2, cube("[1.51, 0, 0]"), false},
        {"unturned box inside a larger one", triggerBox2, cube("[0.2, 0, 0]"), true},
        {"unturned boxes overlapping in two axes only", triggerBox2, cube("[1.2, 1.7, 0]"), false},
        {"capsule side against a box face", triggerBox2, smallCapsule("[1.3, 1.3, 0]", 1.6f), true},
        {"capsule side beside a box face", triggerBox2, smallCapsule("[1.45, 1.3, 0]", 1.6f), false},
        {"round capsule against a box corner", triggerBox2, smallCapsule("[1.25, 1.25, 0]", 0.8f), true},
        {"round capsule beside a box corner", triggerBox2, smallCapsule("[1.3, 1.3, 0]", 0.8f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(touches(c.zone, c.other), c.touch);
    }
}

TEST(Contacts, ContactEndsWhenOneSideGoesAndOnlyTheLiveSideHearsIt) {
    struct Case {
        const char* what;
        std::function<void(TestGame&)> end;
    } cases[] = {
        {"collider disabled", [](TestGame& g) { g.comp<SphereCollider>("Ball")->setEnabled(false); }},
        {"object deactivated", [](TestGame& g) { g.obj("Ball")->setActive(false); }},
        {"parent deactivated", [](TestGame& g) { g.obj("Holder")->setActive(false); }},
        {"object destroyed", [](TestGame& g) { world::destroy(g.obj("Ball")); }},
        {"parent destroyed", [](TestGame& g) { world::destroy(g.obj("Holder")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g({{"Main", R"(
objects:
  - name: Zone
    components:
      - {type: BoxCollider, size: [2, 2, 2], isTrigger: true}
      - {type: ContactProbe}
  - name: Holder
    children:
      - name: Ball
        components:
          - {type: SphereCollider, radius: 0.5}
          - {type: ContactProbe}
)"}});
        ASSERT_TRUE(g.ok());
        g.run(2);
        g.step([&] { c.end(g); });
        g.step();
        g.step();
        EXPECT_EQ(countOf(g, "Zone.enter(Ball)"), 1);
        EXPECT_EQ(countOf(g, "Zone.exit(Ball)"), 1);
        EXPECT_EQ(countOf(g, "Ball.exit(Zone)"), 0);
        // Nothing after the exit.
        EXPECT_EQ(reports(g).back().substr(2), "Zone.exit(Ball)");
    }
}

TEST(Contacts, ASwitchedBackColliderEntersAgain) {
    TestGame g({{"Main", kZoneAndBall}});
    g.run(1, "0 move Ball 0 0 0");
    g.step([&] { g.comp<BoxCollider>("Zone")->setEnabled(false); });
    g.step([&] { g.comp<BoxCollider>("Zone")->setEnabled(true); });
    std::vector<std::string> want = {"0 Zone.enter(Ball)", "0 Ball.enter(Zone)", "0 Zone.stay(Ball)",
                                     "0 Ball.stay(Zone)",  "1 Ball.exit(Zone)",  "2 Zone.enter(Ball)",
                                     "2 Ball.enter(Zone)", "2 Zone.stay(Ball)",  "2 Ball.stay(Zone)"};
    EXPECT_EQ(reports(g), want);
}

TEST(Contacts, MovingAParentMovesItsChildrensColliders) {
    TestGame g({{"Main", R"(
objects:
  - name: Zone
    components:
      - {type: SphereCollider, radius: 1, isTrigger: true}
      - {type: ContactProbe}
  - name: Cart
    position: [10, 0, 0]
    children:
      - name: Load
        position: [0, 5, 0]
        components:
          - {type: BoxCollider}
          - {type: ContactProbe}
)"}});
    g.run(3, "1 move Cart 0 -5 0\n2 move Cart 0 5 0");
    std::vector<std::string> want = {"1 Zone.enter(Load)", "1 Load.enter(Zone)", "1 Zone.stay(Load)",
                                     "1 Load.stay(Zone)",  "2 Zone.exit(Load)",  "2 Load.exit(Zone)"};
    EXPECT_EQ(reports(g), want);
}

TEST(Contacts, ASphereTurnedOnTheSpotKeepsItsContactsAndATurnedParentMovesIt) {
    // A sphere that only turns keeps its pairs untested; one carried round by its parent's
    // turn has moved, and leaves the box it touched.
    TestGame g({{"Main", R"(
objects:
  - name: Spinner
    components:
      - {type: SphereCollider, radius: 1, isTrigger: true}
      - {type: ContactProbe}
  - name: Near
    position: [1.4, 0, 0]
    components:
      - {type: BoxCollider}
  - name: Pivot
    position: [10, 0, 0]
    children:
      - name: Arm
        position: [2, 0, 0]
        components:
          - {type: SphereCollider, radius: 0.5, isTrigger: true}
          - {type: ContactProbe}
  - name: Post
    position: [12, 0, 0]
    components:
      - {type: BoxCollider}
)"}});
    auto turn = [&](const char* id, float degrees) {
        g.obj(id)->transform().rotateBy(angleAxis(degrees, kUp), true);
    };
    g.run(1);
    for (int i = 0; i < 3; ++i)
        g.step([&] { turn("Spinner", 30); });
    g.step([&] { turn("Pivot", 90); });
    std::vector<std::string> want = {"0 Spinner.enter(Near)", "0 Spinner.stay(Near)", "0 Arm.enter(Post)",
                                     "0 Arm.stay(Post)",      "1 Spinner.stay(Near)", "1 Arm.stay(Post)",
                                     "2 Spinner.stay(Near)",  "2 Arm.stay(Post)",     "3 Spinner.stay(Near)",
                                     "3 Arm.stay(Post)",      "4 Arm.exit(Post)",     "4 Spinner.stay(Near)"};
    EXPECT_EQ(reports(g), want);
}

// A trigger ball of radius 0.25 at x and a solid crate of 2 x 2 x 2 at the origin.
std::string ballAndCrate(float x) {
    return "objects:\n  - name: Ball\n    position: [" + std::to_string(x) +
           ", 0, 0]\n    components:\n      - {type: SphereCollider, radius: 0.25, isTrigger: true}\n"
           "      - {type: ContactProbe}\n  - name: Crate\n    components:\n"
           "      - {type: BoxCollider, size: [2, 2, 2]}\n";
}

TEST(Contacts, ABoxTurnedInsideItsTreeBoxReachesWithItsCorner) {
    // The nudge grows the box's tree box; the turn then stays inside it, and only the turned
    // bounds let the corner meet the ball (its near side at x = 1.1; the corner at 1.42).
    TestGame g({{"Main", ballAndCrate(1.35f)}});
    g.run(1);
    g.step([&] { g.obj("Crate")->transform().setPosition({0.01f, 0, 0}); });
    g.step([&] { g.obj("Crate")->transform().rotateBy(angleAxis(45, kUp), true); });
    EXPECT_EQ(reports(g), (std::vector<std::string>{"2 Ball.enter(Crate)", "2 Ball.stay(Crate)"}));
}

TEST(Contacts, ABoxTurningOnTheSpotMeetsABallThatCameWithinReach) {
    // The nudge grows the crate's tree box to overlap the ball's, but the ball is beyond the
    // reach of the crate's bounding sphere (1.73 + 0.25), so the crate's turns test nothing.
    // Then the ball comes within reach without touching (its near side at x = 1.11, the
    // crate's face at 1.01), and only the crate's next turn brings its corner (at 1.42) to it.
    TestGame g({{"Main", ballAndCrate(2.2f)}});
    g.run(1);
    auto turn = [&](float degrees) { g.obj("Crate")->transform().rotateBy(angleAxis(degrees, kUp), true); };
    g.step([&] { g.obj("Crate")->transform().setPosition({0.01f, 0, 0}); });
    g.step([&] { turn(90); });
    g.step([&] { g.obj("Ball")->transform().setPosition({1.36f, 0, 0}); });
    g.step([&] { turn(90); });
    EXPECT_TRUE(reports(g).empty());
    g.step([&] { turn(45); });
    EXPECT_EQ(reports(g), (std::vector<std::string>{"5 Ball.enter(Crate)", "5 Ball.stay(Crate)"}));
}

TEST(Contacts, ACrateMadeATriggerWhileItTurnsMeetsTheBallAsOne) {
    // The crate's turns on the spot read none of its settings: the trigger flag, set before
    // or after a turn in the same step, must still take it into the triggers' group, or the
    // solid ball walking into it would find only a solid and report nothing.
    for (bool setFirst : {true, false}) {
        TestGame g(
            {{"Main", "objects:\n  - name: Ball\n    position: [10, 0, 0]\n    components:\n"
                      "      - {type: SphereCollider, radius: 0.25}\n      - {type: ContactProbe}\n"
                      "  - name: Crate\n    components:\n      - {type: BoxCollider, size: [2, 2, 2]}\n"}});
        g.run(1);
        Transform& crate = g.obj("Crate")->transform();
        auto* box = g.obj("Crate")->getComponent<BoxCollider>();
        g.step([&] { crate.setPosition({0.01f, 0, 0}); });
        g.step([&] { crate.rotateBy(angleAxis(30, kUp), true); });
        g.step([&] {
            if (setFirst) box->setTrigger(true);
            crate.rotateBy(angleAxis(30, kUp), true);
            if (!setFirst) box->setTrigger(true);
        });
        g.step([&] { crate.rotateBy(angleAxis(30, kUp), true); });
        g.step([&] { g.obj("Ball")->transform().setPosition({0.5f, 0, 0}); });
        EXPECT_EQ(reports(g), (std::vector<std::string>{"5 Ball.enter(Crate)", "5 Ball.stay(Crate)"}))
            << setFirst;
    }
}

TEST(Contacts, ARigidBodyCarriesItsObjectIntoATriggerDuringTheStep) {
    TestGame g({{"Main", R"(
objects:
  - name: Zone
    components:
      - {type: BoxCollider, size: [1, 1, 1], isTrigger: true}
      - {type: ContactProbe}
  - name: Ball
    position: [0, 0, -1.5]
    components:
      - {type: SphereCollider, radius: 0.25}
      - {type: Rigidbody, velocity: [0, 0, 10]}
)"}});
    // 0.2 units a step: the ball's front reaches the box (z = -0.5) in the fourth step.
    g.run(5);
    EXPECT_EQ(reports(g),
              (std::vector<std::string>{"3 Zone.enter(Ball)", "3 Zone.stay(Ball)", "4 Zone.stay(Ball)"}));
}

TEST(Contacts, CollidersOfOneObjectOrOneRigidBodyNeverTouchEachOther) {
    TestGame g({{"Main", R"(
objects:
  - name: Hero
    components:
      - {type: CapsuleCollider}
      - {type: SphereCollider, radius: 2, isTrigger: true}
      - {type: Rigidbody}
      - {type: ContactProbe}
    children:
      - name: Hand
        components:
          - {type: BoxCollider, isTrigger: true}
          - {type: ContactProbe}
  - name: Stone
    components:
      - {type: BoxCollider}
      - {type: ContactProbe}
)"}});
    g.run(2);
    EXPECT_EQ(countOf(g, "Hero.enter(Hero)"), 0);
    EXPECT_EQ(countOf(g, "Hero.enter(Hand)"), 0);
    EXPECT_EQ(countOf(g, "Hand.enter(Hero)"), 0);
    // Anything else still touches both.
    EXPECT_EQ(countOf(g, "Stone.enter(Hero)"), 1);
    EXPECT_EQ(countOf(g, "Stone.enter(Hand)"), 1);
    EXPECT_EQ(countOf(g, "Hand.enter(Stone)"), 1);
}

TEST(Contacts, DestroyingDuringDeliveryLetsTheStepFinish) {
    // The eater destroys itself and whatever enters it; the watcher shares the eaten
    // objects and outlives them.
    TestGame g({{"Main", R"(
objects:
  - name: Eater
    components:
      - {type: BoxCollider, isTrigger: true}
      - {type: ContactProbe, destroyOtherOnEnter: true, destroySelfOnEnter: true}
  - name: Watcher
    position: [1.2, 0, 0]
    components:
      - {type: BoxCollider, isTrigger: true}
      - {type: ContactProbe}
  - name: Rock
    position: [0.7, 0, 0]
    components:
      - {type: SphereCollider, radius: 0.3}
      - {type: ContactProbe}
  - name: Pebble
    position: [0.6, 0, 0]
    components:
      - {type: BoxCollider, size: [0.4, 0.4, 0.4]}
      - {type: ContactProbe}
)"}});
    g.run(3);
    // The destroys take effect at the end of the frame: the step's stays are still delivered.
    std::vector<std::string> want = {
        "0 Eater.enter(Rock)",     "0 Rock.enter(Eater)",     "0 Eater.stay(Rock)",
        "0 Rock.stay(Eater)",      "0 Eater.enter(Pebble)",   "0 Pebble.enter(Eater)",
        "0 Eater.stay(Pebble)",    "0 Pebble.stay(Eater)",    "0 Watcher.enter(Rock)",
        "0 Rock.enter(Watcher)",   "0 Watcher.stay(Rock)",    "0 Rock.stay(Watcher)",
        "0 Watcher.enter(Pebble)", "0 Pebble.enter(Watcher)", "0 Watcher.stay(Pebble)",
        "0 Pebble.stay(Watcher)",  "1 Watcher.exit(Rock)",    "1 Watcher.exit(Pebble)",
    };
    EXPECT_EQ(reports(g), want);
    EXPECT_EQ(g.obj("Eater"), nullptr);
    EXPECT_EQ(g.obj("Rock"), nullptr);
}

TEST(Contacts, ASideHiddenDuringDeliveryHearsNothingMore) {
    TestGame g({{"Main", R"(
objects:
  - name: Hider
    components:
      - {type: SphereCollider, radius: 1, isTrigger: true}
      - {type: ContactProbe, hideOtherOnEnter: true}
  - name: Rock
    components:
      - {type: SphereCollider, radius: 0.5}
      - {type: ContactProbe}
)"}});
    g.run(3);
    // The hider's own stay of that step still comes; the rock hears nothing.
    EXPECT_EQ(reports(g),
              (std::vector<std::string>{"0 Hider.enter(Rock)", "0 Hider.stay(Rock)", "1 Hider.exit(Rock)"}));
}

TEST(Contacts, AnInstanceJoinsTheContactsOfTheNextStep) {
    TestGame g({{"Main", R"(
objects:
  - name: Zone
    components:
      - {type: BoxCollider, size: [2, 2, 2], isTrigger: true}
      - {type: ContactProbe}
templates:
  - name: Shot
    components:
      - {type: SphereCollider, radius: 0.2}
      - {type: ContactProbe}
)"}});
    g.run(1);
    TemplateRef shot{"Shot", &g.engine().scene().desc().templates.at(0)};
    g.step([&] { world::instantiate(shot, {0, 0, 0}, Quat(1, 0, 0, 0)); });
    g.step();
    // The shot's own probe has not started in the frame it was made, so only the zone hears
    // the entry and the first stay.
    EXPECT_EQ(reports(g), (std::vector<std::string>{"1 Zone.enter(Shot)", "1 Zone.stay(Shot)",
                                                    "2 Zone.stay(Shot)", "2 Shot.stay(Zone)"}));
}

TEST(Contacts, ThousandsOfCollidersStillReportExactly) {
    // A grid of solid boxes and a trigger walking through it: every box it crosses
    // enters once and exits once.
    std::string scene = "objects:\n";
    for (int i = 0; i < 2000; ++i)
        scene += "  - {name: B" + std::to_string(i) + ", position: [" + std::to_string(i * 2) +
                 ", 0, 0], components: [{type: BoxCollider}]}\n";
    scene += "  - name: Walker\n    position: [-5, 0, 0]\n    components:\n"
             "      - {type: SphereCollider, radius: 0.2, isTrigger: true}\n      - {type: ContactProbe}\n";
    TestGame g({{"Main", scene}});
    ASSERT_TRUE(g.ok());
    std::string script;
    for (int f = 1; f <= 20; ++f)
        script += std::to_string(f) + " move Walker " + std::to_string(f - 1) + " 0 0\n";
    g.run(22, script);
    // Positions 0..19 cover boxes 0..9 (each at 2i, reaching 2i +- 0.5).
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(countOf(g, "Walker.enter(B" + std::to_string(i) + ")"), 1) << i;
        EXPECT_EQ(countOf(g, "Walker.exit(B" + std::to_string(i) + ")"), 1) << i;
    }
    EXPECT_EQ(countOf(g, "Walker.enter(B10)"), 0);
}

TEST(Contacts, ACrowdedTriggerTracksEveryPairThroughMovesAndRemovals) {
    // More overlapping colliders than a collider keeps pairs for inline: a trigger over a
    // ring of twelve balls, moved away, moved back, and one ball destroyed while touching.
    std::string scene = "objects:\n  - name: Zone\n    components:\n"
                        "      - {type: BoxCollider, size: [6, 2, 6], isTrigger: true}\n"
                        "      - {type: ContactProbe}\n";
    for (int i = 0; i < 12; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / 12;
        scene += "  - {name: B" + std::to_string(i) + ", position: [" + std::to_string(2 * std::cos(a)) +
                 ", 0, " + std::to_string(2 * std::sin(a)) +
                 "], components: [{type: SphereCollider, radius: 0.3}, {type: ContactProbe}]}\n";
    }
    TestGame g({{"Main", scene}});
    ASSERT_TRUE(g.ok());
    g.run(2);
    g.run(2, "1 move Zone 20 0 0");
    g.run(2, "1 move Zone 0 0 0");
    g.step([&] { world::destroy(g.obj("B5")); });
    g.run(1);
    for (int i = 0; i < 12; ++i) {
        std::string b = "B" + std::to_string(i);
        SCOPED_TRACE(b);
        EXPECT_EQ(countOf(g, "Zone.enter(" + b + ")"), 2);
        EXPECT_EQ(countOf(g, b + ".enter(Zone)"), 2);
        // The destroyed ball's last contact ends with an exit for the zone alone.
        EXPECT_EQ(countOf(g, "Zone.exit(" + b + ")"), i == 5 ? 2 : 1);
        EXPECT_EQ(countOf(g, b + ".exit(Zone)"), 1);
    }
    // The destroyed ball has no stays after it went.
    EXPECT_LT(countOf(g, "Zone.stay(B5)"), countOf(g, "Zone.stay(B4)"));
}

} // namespace
} // namespace wf
