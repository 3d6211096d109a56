// The input script: its faults and its actions.
#include "app/script.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

// Checks the parser's faults on script text, then how actions and touches reach a running game.
// This helper writes a small project to disk and loads it, giving the parser an object A with an
// Animator and a template Bullet to check names against. The later tests use a TestGame instead,
// and the touch test feeds Input directly, without a script.
ProjectDesc project() {
    std::string dir = test::writeProject(
        {{"Main",
          "objects:\n  - name: A\n    components:\n      - type: Animator\ntemplates:\n  - name: Bullet\n"}});
    ProjectDesc p;
    std::vector<LoadFault> f;
    loadProject(dir, p, f, false);
    return p;
}

TEST(Script, EveryBadLineIsReportedWithItsLine) {
    ProjectDesc p = project();
    Script s;
    std::vector<LoadFault> faults;
    std::string text = "# a comment\n\n"
                       "1 key Space down\n"
                       "2 key Shift down\n"
                       "x key A down\n"
                       "3 touch 0 tapped 1 2\n"
                       "4 press nobody\n"
                       "5 call A Animator Dance\n"
                       "6 call A Animator SetTrigger\n"
                       "7 move Bullet#2 1 2 3   # instance ids are known\n"
                       "8 fly away\n";
    EXPECT_FALSE(parseScriptText(text, "in.txt", p, s, faults));
    std::vector<int> lines;
    for (auto& f : faults)
        lines.push_back(f.line);
    EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7, 8, 9, 11}));
    EXPECT_EQ(faults[0].file, "in.txt");
    // What is left are the good lines, 3 and 10.
    EXPECT_EQ(s.actions.size(), 2u);
}

TEST(Script, ActionsApplyAtTheStartOfTheirFrameAndClickReleasesNextFrame) {
    test::TestGame g({{"Main", R"(
objects:
  - name: A
    id: a
    components:
      - type: Animator
  - name: Btn
    id: btn
    position: [100, 100, 0]
    components:
      - type: RectTransform
      - type: Button
        onClick:
          - {target: a, component: Animator, call: SetTrigger, arg: go}
)"}});
    // The click presses in frame 2 and releases in frame 3, and the button's onClick fires on the
    // release, so "go" is logged under frame 3. The direct call logs "hi" in its own frame, 1.
    g.run(6, "1 call a Animator SetTrigger hi\n2 click btn\n4 move a 1 2 3\n");
    auto& ev = g.framedEvents();
    EXPECT_NE(std::find(ev.begin(), ev.end(), "1 anim: A hi"), ev.end());
    EXPECT_NE(std::find(ev.begin(), ev.end(), "3 anim: A go"), ev.end());
    EXPECT_FLOAT_EQ(g.obj("a")->transform().position().z, 3);
}

TEST(Script, TouchesStayStationaryUntilTheyEnd) {
    test::TestGame g({{"Main", "objects: []\n"}});
    Script s;
    std::vector<LoadFault> f;
    g.run(1);
    Input& in = g.engine().input();
    g.step([&] { in.touchEvent(0, TouchPhase::Began, {5, 5}); });
    EXPECT_EQ(in.touchCount(), 1);
    // A step without an event for the finger turns Began into Stationary; the touch is not
    // dropped.
    g.step();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    g.step([&] { in.touchEvent(0, TouchPhase::Ended, {5, 5}); });
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    // An ended touch can be read for one frame and is gone in the next.
    g.step();
    EXPECT_EQ(in.touchCount(), 0);
}

} // namespace
} // namespace wf
