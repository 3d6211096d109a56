// Animator clips: a trigger plays the clip its `states` names, blended in from the pose it
// finds, as a layer over whatever else moves the object; bad clip names are load faults.
#include "app/dump.h"
#include "engine/anim/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/loader.h"
#include "engine/ui/ui.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace wf {
namespace {

using test::TestGame;

/// One object `a` whose animator plays CLIP on the trigger "go".
std::string sceneWith(const std::string& clip, const std::string& more = "") {
    // The clip name is spliced into an inline YAML map, so "pulse" gives `states: {go: pulse}`.
    // Text in `more` follows the component list directly and must bring its own indentation. Tests
    // look the object up by its id `a`, while the log lines carry its name `A`. The 30° turn lets
    // a test tell the object's own axes from the world's.
    return "objects:\n"
           "  - name: A\n"
           "    id: a\n"
           "    rotation: [0, 30, 0]\n"
           "    components:\n"
           "      - {type: Animator, states: {go: " +
           clip +
           "}}\n"
           "      - {type: Renderer, color: [0.2, 0.4, 0.6, 1]}\n" +
           more;
}

void fire(TestGame& g, const std::string& id, const std::string& trigger) {
    // Each call runs one whole frame with the trigger set inside it, so it also moves game time on
    // by 0.02 s. Frame counts in the tests below must include it.
    g.step([&] { g.comp<Animator>(id)->setTrigger(trigger); });
}

// One row for each clip: what to measure and how the clip must end. `loops` is looked at first,
// then `backToRest`; `end` counts only when both are false.
struct ClipCase {
    const char* clip;
    std::function<float(GameObject&)> measure;
    float rest;      // the measure before the trigger
    float reach;     // how far from rest it gets at least
    bool loops;      // still moving after 3 s
    bool backToRest; // else it holds `end`
    float end;
};

float scaleX(GameObject& o) {
    return o.transform().localScale().x;
}
float height(GameObject& o) {
    return o.transform().position().y;
}
// Sideways along the object's own right axis (it is turned 30° about Y).
float sideways(GameObject& o) {
    // The axis is the rest heading's, not the current one, so a rotation by the clip cannot alter
    // what is measured.
    return glm::dot(o.transform().position(), quatFromEuler({0, 30, 0}) * kRight);
}
float upright(GameObject& o) {
    // The cosine of the tilt: 1 when standing, 0 when lying flat whichever way it fell.
    return o.transform().up().y;
}
float facingX(GameObject& o) {
    // For a level object this is the sine of its heading, 0.5 at the 30° rest. A full turn takes
    // it down to -1, which is 1.5 from rest, so the table can ask the spin for 1.4.
    return o.transform().forward().x;
}
Color colourOf(GameObject& o) {
    return o.getComponent<Renderer>()->materialColor();
}

// `reach` is a distance from `rest`, not a value to arrive at: flash starts at red 0.2 and must
// get 0.7 away, to 0.9. For fall, topple and fade the measure runs from 1 to 0, hence 0.99.
const ClipCase kClips[] = {
    {"pulse", scaleX, 1, 0.1f, true, false, 0},
    {"bob", height, 0, 0.13f, true, false, 0},
    {"spin", facingX, std::sin(glm::radians(30.0f)), 1.4f, true, false, 0},
    {"shake", sideways, 0, 0.04f, false, true, 0},
    {"fall", upright, 1, 0.99f, false, false, 0},
    {"topple", upright, 1, 0.99f, false, false, 0},
    {"fade", [](GameObject& o) { return colourOf(o).a; }, 1, 0.99f, false, false, 0},
    {"flash", [](GameObject& o) { return colourOf(o).r; }, 0.2f, 0.7f, false, true, 0},
    {"glint", [](GameObject& o) { return colourOf(o).r; }, 0.2f, 0.5f, true, false, 0},
};

TEST(AnimatorClips, ATriggerPlaysItsClipAndTheClipEndsAsItShould) {
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.clip);
        TestGame g({{"Main", sceneWith(c.clip)}});
        ASSERT_TRUE(g.ok());
        g.run(1);
        GameObject& a = *g.obj("a");
        fire(g, "a", "go");
        // The trigger's own frame still shows the rest pose: the clip blends in from there.
        EXPECT_NEAR(c.measure(a), c.rest, 1e-4f);
        // The largest distance from rest, kept apart for steps 1 to 150 (three seconds) and 151 to
        // 200 (the last one). The second figure shows whether the clip is still moving.
        float early = 0, late = 0;
        for (int k = 1; k <= 200; ++k) { // four seconds
            g.step();
            float dev = std::abs(c.measure(a) - c.rest);
            (k <= 150 ? early : late) = std::max(k <= 150 ? early : late, dev);
        }
        EXPECT_GE(early, c.reach);
        Animator* an = g.comp<Animator>("a");
        if (c.loops) {
            // The last second alone has to show the movement, so the bound is looser: pulse needs
            // 0.08 here against 0.1 before.
            EXPECT_GE(late, c.reach * 0.8f);
            EXPECT_EQ(an->clip, c.clip);
        } else if (c.backToRest) {
            EXPECT_NEAR(c.measure(a), c.rest, 1e-5f);
            // A clip that returns to rest clears its name when done, whereas one that holds its
            // last pose keeps it.
            EXPECT_EQ(an->clip, "");
        } else {
            EXPECT_NEAR(c.measure(a), c.end, 1e-3f);
            EXPECT_EQ(an->clip, c.clip);
        }
        // A looping clip logs its trigger once, not once per round.
        EXPECT_EQ(g.count("anim: A go"), 1);
    }
}

// The 60 triggers come in consecutive frames, 1.2 s in all. If each one started the clip over, the
// object would never get past the beginning of its fall and would still be upright.
TEST(AnimatorClips, FallEndsLyingForwardAndRefiringKeepsItDown) {
    TestGame g({{"Main", sceneWith("fall")}});
    g.run(1);
    // The game fires "Death" every frame while the player stands in a dead zone.
    for (int k = 0; k < 60; ++k)
        fire(g, "a", "go");
    const Transform& t = g.obj("a")->transform();
    EXPECT_NEAR(t.up().y, 0, 1e-4f);
    // Lying flat is not enough, since a fall to any side gives that. The object's top must point
    // where it was facing, along the 30° heading.
    EXPECT_NEAR(glm::dot(t.up(), quatFromEuler({0, 30, 0}) * kForward), 1, 1e-4f);
    // Triggers that do not restart the clip are logged all the same.
    EXPECT_EQ(g.count("anim: A go"), 60);
}

TEST(AnimatorClips, ToppleLiesOnItsSideKeepingTheHeadingAndForwardLevel) {
    TestGame g({{"Main", sceneWith("topple")}});
    g.run(1);
    fire(g, "a", "go");
    g.run(15);
    const Transform& t = g.obj("a")->transform();
    // Half way down and lying: the heading a follow camera reads never moves.
    EXPECT_NEAR(t.eulerAngles().y, 30, 1e-3f);
    g.run(30);
    EXPECT_NEAR(t.up().y, 0, 1e-4f);
    // With forward still level and the heading still 30°, the object has rolled about its own
    // forward axis, unlike fall, which tips it over that way.
    EXPECT_NEAR(t.forward().y, 0, 1e-5f);
    EXPECT_NEAR(t.eulerAngles().y, 30, 1e-3f);
}

TEST(AnimatorClips, ASecondTriggerTakesOverFromThePoseItFinds) {
    TestGame h({{"Main", "objects:\n  - name: A\n    id: a\n    components:\n"
                         "      - {type: Animator, states: {grow: pulse, lift: bob}}\n"}});
    ASSERT_TRUE(h.ok());
    h.run(1);
    GameObject& a = *h.obj("a");
    fire(h, "a", "grow");
    h.run(10); // 0.2 s into the beat: well grown
    float grown = a.transform().localScale().x;
    // Without a clearly grown scale here, the checks on the takeover would pass with nothing to
    // blend away.
    ASSERT_GT(grown, 1.08f);
    fire(h, "a", "lift");
    float prev = a.transform().localScale().x;
    EXPECT_NEAR(prev, grown, 0.03f); // no jump on the switch
    // Ten frames are 0.2 s, longer than the default blend of 0.15 s, so the old scale has gone by
    // the end of the loop.
    for (int k = 0; k < 10; ++k) {
        h.step();
        float now = a.transform().localScale().x;
        EXPECT_LE(now, prev + 1e-5f); // shrinks back steadily
        EXPECT_LT(std::abs(now - prev), 0.03f);
        prev = now;
    }
    // Past the blend the pulse is gone and the bob is in charge.
    float lowest = 1, highest = 0;
    // One more second: the scale must stay at 1 while the height swings to both sides of 0.
    for (int k = 0; k < 50; ++k) {
        h.step();
        EXPECT_NEAR(a.transform().localScale().x, 1, 1e-5f);
        lowest = std::min(lowest, a.transform().position().y);
        highest = std::max(highest, a.transform().position().y);
    }
    EXPECT_GT(highest, 0.13f);
    EXPECT_LT(lowest, -0.13f);
    EXPECT_EQ(h.comp<Animator>("a")->clip, "bob");
}

TEST(AnimatorClips, AClipLaysItsOffsetOverAnotherComponentsMotion) {
    // a: moved by its body and bobbing; b: only moved; c: only bobbing.
    TestGame g({{"Main", "objects:\n"
                         "  - name: A\n    id: a\n    components:\n"
                         "      - {type: Rigidbody, velocity: [1, 0, 2]}\n"
                         "      - {type: Animator, states: {go: bob}}\n"
                         "  - name: B\n    id: b\n    components:\n"
                         "      - {type: Rigidbody, velocity: [1, 0, 2]}\n"
                         "  - name: C\n    id: c\n    components:\n"
                         "      - {type: Animator, states: {go: bob}}\n"}});
    ASSERT_TRUE(g.ok());
    g.run(3);
    // Both triggers go into the same step to keep the two bobs in phase. Two calls of `fire` would
    // put them a frame apart, and the sum below would no longer match.
    g.step([&] {
        g.comp<Animator>("a")->setTrigger("go");
        g.comp<Animator>("c")->setTrigger("go");
    });
    float reached = 0;
    for (int k = 0; k < 80; ++k) {
        g.step();
        // Adding positions works because all three objects start at the origin, so each position
        // is also the distance moved.
        Vec3 want = g.obj("b")->transform().position() + g.obj("c")->transform().position();
        Vec3 got = g.obj("a")->transform().position();
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
        reached = std::max(reached, got.y);
    }
    EXPECT_GT(reached, 0.13f);
    // 3 + 1 + 80 = 84 frames of 0.02 s at speed 2 make 3.36: the clip has neither held back nor
    // doubled the body's motion.
    EXPECT_NEAR(g.obj("a")->transform().position().z, 2 * 84 * 0.02f, 1e-3f);
}

// `states` has no entry for "wave", so the trigger reaches the log, `lastTrigger` and the count
// but starts no clip.
TEST(AnimatorClips, ATriggerWithoutAClipIsOnlyRecorded) {
    TestGame g({{"Main", sceneWith("spin")}});
    g.run(1);
    fire(g, "a", "wave");
    g.run(20);
    Animator* an = g.comp<Animator>("a");
    EXPECT_TRUE(g.has("anim: A wave"));
    EXPECT_EQ(an->lastTrigger, "wave");
    EXPECT_EQ(an->triggerCount, 1);
    EXPECT_EQ(an->clip, "");
    const Transform& t = g.obj("a")->transform();
    EXPECT_NEAR(t.eulerAngles().y, 30, 1e-4f);
    EXPECT_EQ(g.comp<Renderer>("a")->drawMaterial(), nullptr); // not even a material copy made

    // Nor does it stop a clip that plays.
    fire(g, "a", "go");
    g.run(20);
    float before = t.eulerAngles().y;
    fire(g, "a", "wave");
    g.run(5);
    EXPECT_EQ(an->clip, "spin");
    // The trigger's frame and the five after it make 6 frames, so at 180° a second the spin goes
    // on by 21.6°. Wrapping keeps the difference right when the heading passes 360°.
    EXPECT_NEAR(wrap360(t.eulerAngles().y - before), 6 * 0.02f * 180, 0.5f);
}

// Idle is a clip like the others: it takes over from the held fall, and its name stays in `clip`.
// The start height of 2 would show up any offset left behind.
TEST(AnimatorClips, IdleBlendsBackToRest) {
    TestGame g({{"Main", "objects:\n  - name: A\n    id: a\n    position: [1, 2, 3]\n    components:\n"
                         "      - {type: Animator, states: {down: fall, up: idle}}\n"}});
    g.run(1);
    fire(g, "a", "down");
    g.run(40);
    fire(g, "a", "up");
    g.run(20);
    const Transform& t = g.obj("a")->transform();
    EXPECT_NEAR(t.up().y, 1, 1e-5f);
    EXPECT_NEAR(t.position().y, 2, 1e-5f);
    EXPECT_EQ(g.comp<Animator>("a")->clip, "idle");
}

TEST(AnimatorClips, UiObjectsTintTheirImageAndMoveInPixels) {
    TestGame g(
        {{"Main",
          "objects:\n  - name: Badge\n    id: badge\n    position: [100, 100, 0]\n"
          "    components:\n"
          "      - {type: RectTransform, size: [40, 40]}\n"
          "      - {type: Image, color: [0, 0, 1, 1]}\n"
          "      - {type: Animator, states: {hi: flash, bye: fade, hop: bob}, flashColor: [1, 0, 0, 1]}\n"}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    Image* img = g.comp<Image>("badge");
    fire(g, "badge", "hi");
    g.run(7); // the flash at its height
    EXPECT_GT(img->color.r, 0.6f);
    EXPECT_LT(img->color.b, 0.4f);
    // The flash is over by now, so the image must be back to its own blue.
    g.run(20);
    EXPECT_NEAR(img->color.r, 0, 1e-5f);
    EXPECT_NEAR(img->color.b, 1, 1e-5f);
    fire(g, "badge", "hop");
    float highest = 0;
    for (int k = 0; k < 60; ++k) {
        g.step();
        highest = std::max(highest, g.obj("badge")->transform().position().y);
    }
    // On a UI object the bob grows with the 40-pixel size: 0.13 of it is 5.2 pixels, so the badge
    // must rise above 105.2.
    EXPECT_GT(highest, 100 + 0.13f * 40);
    fire(g, "badge", "bye");
    g.run(70);
    EXPECT_NEAR(img->color.a, 0, 1e-5f);
}

TEST(AnimatorClips, AFlashTintsOnlyItsOwnObjectsAndChildrensCopies) {
    TestGame g({{"Main", "objects:\n"
                         "  - name: A\n    id: a\n    components:\n"
                         "      - {type: Animator, states: {go: flash}}\n"
                         "    children:\n"
                         "      - name: Part\n        id: part\n        components:\n"
                         "          - {type: Renderer, material: wood}\n"
                         "  - name: B\n    id: b\n    components:\n"
                         "      - {type: Renderer, material: wood}\n"
                         "materials:\n  - {id: wood, color: [0.5, 0.3, 0.1, 1]}\n"}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    fire(g, "a", "go");
    g.run(7);
    // The animator's object has no renderer itself; the tint reaches the child's. Blue is measured
    // because it is wood's lowest channel, 0.1, and has the most room to rise.
    EXPECT_GT(g.comp<Renderer>("part")->materialColor().b, 0.8f);
    EXPECT_NEAR(g.comp<Renderer>("b")->materialColor().b, 0.1f, 1e-6f);
    // B would show a change to the shared material too, but this reads the material itself, which
    // must stay as the file has it.
    EXPECT_NEAR(g.comp<Renderer>("b")->sharedMaterial->color.b, 0.1f, 1e-6f);
    g.run(20);
    EXPECT_NEAR(g.comp<Renderer>("part")->materialColor().b, 0.1f, 1e-5f);
}

TEST(AnimatorClips, PlayStartsAClipAtStartEachCopyAtItsOwnOffset) {
    TestGame g({{"Main", "objects:\n"
                         "  - name: A\n    id: a\n    components:\n"
                         "      - {type: Animator, states: {shine: glint}, play: shine}\n"
                         "      - {type: Renderer, color: [0.2, 0.2, 0.2, 1]}\n"
                         "  - name: B\n    id: b\n    components:\n"
                         "      - {type: Animator, states: {shine: glint}, play: shine, offset: 0.8}\n"
                         "      - {type: Renderer, color: [0.2, 0.2, 0.2, 1]}\n"}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    // `play` names a state, not a clip: "shine" is looked up in `states` to find glint. It is
    // logged like a trigger, though the test never sets one.
    EXPECT_EQ(g.count("anim: A shine"), 1);
    EXPECT_EQ(g.comp<Animator>("b")->clip, "glint");
    // Gleams a beat apart: while one shines the other rests.
    int apart = 0, together = 0;
    for (int k = 0; k < 160; ++k) {
        g.step();
        bool a = colourOf(*g.obj("a")).r > 0.3f, b = colourOf(*g.obj("b")).r > 0.3f;
        apart += a != b;
        together += a && b;
    }
    // Guards the next check, which would also hold if neither object ever gleamed.
    EXPECT_GT(apart, 20);
    EXPECT_EQ(together, 0);
}

TEST(AnimatorClips, TheDumpShowsTheClipAndItsEffect) {
    TestGame g({{"Main", sceneWith("flash")}});
    g.run(1);
    fire(g, "a", "go");
    g.run(7);
    Json dump = dumpState(g.engine());
    const Json& comps = dump["objects"][0]["components"];
    EXPECT_EQ(comps[0]["type"], "Animator");
    const Json& anim = comps[0]["fields"];
    EXPECT_EQ(anim["states"], Json({{"go", "flash"}}));
    EXPECT_EQ(anim["clip"], "flash");
    // Seven frames of 0.02 s; the trigger's own frame adds nothing, as the clip stands at 0 there.
    EXPECT_NEAR(anim["clipTime"].get<double>(), 0.14, 1e-4);
    EXPECT_EQ(anim["lastTrigger"], "go");
    // The scene does not set this, so it is the default.
    EXPECT_DOUBLE_EQ(anim["blendTime"].get<double>(), 0.15);
    const Json& tint = comps[1]["fields"]["materialColor"];
    EXPECT_GT(tint[0].get<double>(), 0.8);
    // The renderer's own setting stays what the file says.
    EXPECT_NEAR(comps[1]["fields"]["color"][0].get<double>(), 0.2, 1e-6);
}

TEST(AnimatorClips, AnUnknownClipIsALoadFaultNamingFileAndLine) {
    std::string dir = test::writeProject({{"Main", "objects:\n"
                                                   "  - name: A\n"
                                                   "    components:\n"
                                                   "      - type: Animator\n"
                                                   "        states:\n"
                                                   "          anim1: pulse\n"
                                                   "          anim2: wobble\n"}});
    ProjectDesc p;
    std::vector<LoadFault> faults;
    EXPECT_FALSE(loadProject(dir, p, faults, false));
    // Exactly one fault: the valid `anim1: pulse` raises none. The test has to stop here if the
    // list is empty, because the lines below read its first entry.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].file.find("scenes/Main.yaml"), std::string::npos);
    // Counted from 1 at `objects:`, the entry for `anim2` is on the seventh line, so the fault
    // points at the entry and not at its component.
    EXPECT_EQ(faults[0].line, 7);
    EXPECT_NE(faults[0].message.find("'anim2' names no clip 'wobble'"), std::string::npos)
        << faults[0].text();
    // The message also lists the clip names that do exist.
    EXPECT_NE(faults[0].message.find("pulse, bob, spin"), std::string::npos) << faults[0].text();
}

} // namespace
} // namespace wf
