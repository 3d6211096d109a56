/*
 * Drives the text, audio and animation cycling components through scripted calls and compares what
 * each call leaves behind. Audio and animation are read from the event list, text from which
 * objects are active. Each test first runs one frame, so its calls act on a scene that is already
 * running.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wf {
namespace {

using test::TestGame;

const char* kCyclesScene = R"(objects:
  - name: Lines
    components:
      - type: TextChange
        texts: [L0, L1, L2]
  - {name: L0, components: [{type: Text, text: "one"}]}
  - {name: L1, components: [{type: Text, text: "two"}]}
  - {name: L2, components: [{type: Text, text: "three"}]}
  - name: Voice
    components:
      - type: AudioSource
      - type: SwitchAudio
        audioClips: [a.wav, b.wav, c.wav]
  - name: Poser
    components:
      - type: Animator
      - type: AnimationSwitcher
        animator: Poser
        animationNames: [t0, t1, t2]
)";

// Runs one frame per call of the operation and returns what each frame produced.
std::vector<std::string> callEach(TestGame& g, const std::string& call, int times) {
    std::vector<std::string> out;
    for (int i = 0; i < times; ++i) {
        // Clearing first makes front() an event of this frame; a silent frame is stored as an
        // empty string, so the result keeps one entry per call.
        g.clearEvents();
        // The 0 counts frames from the start of this run, not from the start of the game.
        g.run(1, "0 call " + call);
        out.push_back(g.events().empty() ? "" : g.events().front());
    }
    return out;
}

TEST(SwitchAudio, ThreeClipsTakeFourCallsThenStartOver) {
    TestGame g({{"Main", kCyclesScene}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    // The cycle is one step longer than the list: the fourth call is silent and the fifth plays
    // a.wav again.
    EXPECT_EQ(callEach(g, "Voice SwitchAudio PlayNextAudio", 6),
              (std::vector<std::string>{"audio: Voice a.wav", "audio: Voice b.wav", "audio: Voice c.wav", "",
                                        "audio: Voice a.wav", "audio: Voice b.wav"}));
}

TEST(AnimationSwitcher, TriggersWrapWithNoGap) {
    TestGame g({{"Main", kCyclesScene}});
    g.run(1);
    EXPECT_EQ(callEach(g, "Poser AnimationSwitcher SwitchAnimation", 5),
              (std::vector<std::string>{"anim: Poser t0", "anim: Poser t1", "anim: Poser t2",
                                        "anim: Poser t0", "anim: Poser t1"}));
}

TEST(AnimationSwitcher, NoNamesWarnsOnEveryCall) {
    std::string scene = kCyclesScene;
    // 28 is the length of the text searched for, so the two must change together.
    scene.replace(scene.find("animationNames: [t0, t1, t2]"), 28, "animationNames: []");
    TestGame g({{"Main", scene}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    EXPECT_EQ(callEach(g, "Poser AnimationSwitcher SwitchAnimation", 2),
              (std::vector<std::string>{"warning: No animation names provided.",
                                        "warning: No animation names provided."}));
}

TEST(TextChange, ShowsOneLineAtATimeAndWraps) {
    TestGame g({{"Main", kCyclesScene}});
    g.run(1);
    // One digit per object in the order L0, L1, L2: "010" means only L1 is active.
    auto shown = [&] {
        std::string s;
        for (const char* id : {"L0", "L1", "L2"})
            s += g.obj(id)->activeSelf() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "100");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        g.run(1, "0 call Lines TextChange NextText");
        seen.push_back(shown());
    }
    // From "100" the third call is back at L0, with no blank step as in the audio cycle.
    EXPECT_EQ(seen, (std::vector<std::string>{"010", "001", "100", "010"}));
}

TEST(TextChange, NoLinesDoesNothing) {
    // The texts field is left out altogether, so the component runs on its default.
    TestGame g({{"Main", "objects:\n  - name: Lines\n    components:\n      - type: TextChange\n"}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    g.clearEvents();
    g.run(2, "0 call Lines TextChange NextText\n1 call Lines TextChange NextText");
    EXPECT_TRUE(g.events().empty());
}

TEST(SwitchAudio, WithoutAnAudioSourceNothingPlaysAndNothingBreaks) {
    TestGame g({{"Main", "objects:\n  - name: Voice\n    components:\n      - type: SwitchAudio\n"
                         "        audioClips: [a.wav]\n"}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    EXPECT_EQ(callEach(g, "Voice SwitchAudio PlayNextAudio", 2), (std::vector<std::string>{"", ""}));
}

} // namespace
} // namespace wf
