// The tap rules: which input counts as a tap, what the ray may hit, who hears "OnTap".
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "game/interaction/tap_detector.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wf {
namespace {

/// Any component with an "OnTap" operation is a receiver; this one just says so.
class TapProbe : public Component {
    // The probe reports through the log, so a test sees who was tapped, and in which frame, by
    // reading events instead of inspecting components.
    WF_COMPONENT(TapProbe)
    void OnTap() { logLine("OnTap " + gameObject().name + (label.empty() ? "" : " " + label)); }
    // Tells apart several probes on one object. When empty, the line ends at the object's name, as
    // in "OnTap Target".
    std::string label;
};
void TapProbe::reflect(TypeBuilder<TapProbe>& t) {
    // The operation's registered name is what matters here: the detector and the button's onClick
    // entry both reach the probe as "OnTap".
    t.setting("label", &TapProbe::label).op("OnTap", &TapProbe::OnTap);
}

class TapDetection : public ::testing::Test {
  protected:
    // Must run before a scene naming TapProbe is loaded. GoogleTest calls this once for each suite
    // built on the fixture, so in a full run the same type is registered several times in one
    // process.
    static void SetUpTestSuite() { registerType<TapProbe>(Registry::get()); }
};

// Camera at (0, 1, -10) looking along +Z: the screen centre (640, 360) looks straight at
// (0, 1, z); the corner (10, 10) sees nothing.
std::string scene(const std::string& mask, const std::string& extraObjects) {
    // An empty mask leaves the tapLayerMask line out altogether, so the component's own default
    // applies. The extra objects are appended as raw YAML and must therefore start at the
    // two-space indent of the list.
    return R"(objects:
  - name: MainCamera
    tag: MainCamera
    position: [0, 1, -10]
    components:
      - type: Camera
  - name: Detector
    components:
      - type: TapDetector
)" + (mask.empty() ? std::string() : "        tapLayerMask: " + mask + "\n") +
           extraObjects;
}

// Sits on the camera's centre ray and has no layer entry, so mask 1 (bit 0) selects it.
const std::string kTarget = R"(  - name: Target
    position: [0, 1, 0]
    components:
      - type: BoxCollider
      - type: TapProbe
)";

// Keeps the frame number in front of each line, so an expectation such as "2 log: OnTap Target"
// checks the moment of the tap as well as its receiver. Other log lines are dropped.
std::vector<std::string> taps(const test::TestGame& g) {
    std::vector<std::string> out;
    for (auto& l : g.framedEvents())
        if (l.find("OnTap") != std::string::npos) out.push_back(l);
    return out;
}

struct InputCase {
    const char* name;
    // Must exceed the last frame named in the script: frames count from 0, so 8 frames run 0 to 7
    // and include an event at 6.
    int frames;
    const char* script;
    std::vector<std::string> expected; // the taps heard
};

class TapInputs : public TapDetection, public ::testing::WithParamInterface<InputCase> {};

// Mask 1 makes the target hittable in each case, so a missing tap can be put down to the input
// rule and not to the ray.
TEST_P(TapInputs, TapOnlyAsTheRulesSay) {
    const InputCase& c = GetParam();
    test::TestGame g({{"Main", scene("1", kTarget)}});
    ASSERT_TRUE(g.ok());
    g.run(c.frames, c.script);
    EXPECT_EQ(taps(g), c.expected);
}

// The cases that expect nothing put the first finger on the empty corner (10, 10) and aim the
// second input at the target. A tap there would thus have to come from the second finger or the
// mouse. In the held-finger case the finger stays down through frames 2 to 6, yet one line from
// frame 2 is expected.
INSTANTIATE_TEST_SUITE_P(Inputs, TapInputs,
                         ::testing::Values(InputCase{"HeldFingerTapsOnlyInItsTouchDownFrame",
                                                     8,
                                                     "2 touch 0 began 640 360\n"
                                                     "4 touch 0 moved 650 360\n"
                                                     "6 touch 0 ended 650 360\n",
                                                     {"2 log: OnTap Target"}},
                                           InputCase{"SecondFingerDownIsNoTap",
                                                     6,
                                                     "1 touch 0 began 10 10\n"
                                                     "3 touch 1 began 640 360\n",
                                                     {}},
                                           InputCase{"MouseIgnoredWhileAFingerIsDown",
                                                     6,
                                                     "1 touch 0 began 10 10\n"
                                                     "3 mouse down 640 360\n",
                                                     {}},
                                           InputCase{"TouchAndClickInOneFrameTapOnce",
                                                     4,
                                                     "2 touch 0 began 640 360\n"
                                                     "2 mouse down 640 360\n",
                                                     {"2 log: OnTap Target"}},
                                           InputCase{"ClickWithoutFingersTapsInItsDownFrame",
                                                     6,
                                                     "2 mouse down 640 360\n"
                                                     "4 mouse up 640 360\n",
                                                     {"2 log: OnTap Target"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shield on layer 3 stands between the camera and the target on layer 0.
struct LayerCase {
    // A bit set written as text, with bit n standing for layer n: 1 is layer 0, 8 is layer 3, 9 is
    // both, and 4 is layer 2, where this scene has nothing.
    const char* mask;
    std::vector<std::string> expected;
};

class TapLayers : public TapDetection, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(TapLayers, OnlyLayersInTheMaskHitOrShield) {
    // The shield's centre is 5 units from the camera and the target's is 10, both on the centre
    // ray. With the shield's layer outside the mask the ray must pass through it; with both layers
    // in, the nearer one takes the tap and the target stays silent.
    const std::string objects = kTarget + R"(  - name: Shield
    layer: 3
    position: [0, 1, -5]
    components:
      - type: BoxCollider
        size: [4, 4, 1]
      - type: TapProbe
)";
    test::TestGame g({{"Main", scene(GetParam().mask, objects)}});
    ASSERT_TRUE(g.ok());
    g.run(4, "2 touch 0 began 640 360\n");
    EXPECT_EQ(taps(g), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, TapLayers,
                         ::testing::Values(LayerCase{"1", {"2 log: OnTap Target"}}, // shield not in mask
                                           LayerCase{"9", {"2 log: OnTap Shield"}}, // both: nearest wins
                                           LayerCase{"8", {"2 log: OnTap Shield"}}, // shield only
                                           LayerCase{"", {}},                       // default: nothing
                                           LayerCase{"4", {}}));                    // neither layer

// Layer 31 alone is the int -2147483648, in any spelling of it.
TEST_F(TapDetection, AMaskOfLayer31AloneHitsLayer31) {
    // The target is on layer 31 alone, so a mask that was clamped, rounded or read as 0 would show
    // up as a missing tap.
    const std::string objects = R"(  - name: Target
    layer: 31
    position: [0, 1, 0]
    components:
      - type: BoxCollider
      - type: TapProbe
)";
    // The mask reaches the component as scene text, so these spellings exercise number parsing as
    // well: plain decimal, exponent form and negative hexadecimal.
    for (const char* mask : {"-2147483648", "-2.147483648e9", "-0x80000000"}) {
        test::TestGame g({{"Main", scene(mask, objects)}});
        ASSERT_TRUE(g.ok()) << mask;
        g.run(4, "2 touch 0 began 640 360\n");
        EXPECT_EQ(taps(g), std::vector<std::string>{"2 log: OnTap Target"}) << mask;
    }
}

// The second probe is disabled and is still expected to hear the tap: being enabled is no
// condition for a receiver. The lines also come in the order the components are declared.
TEST_F(TapDetection, EveryReceiverOfTheHitObjectHearsTheTap) {
    const std::string objects = R"(  - name: Target
    position: [0, 1, 0]
    components:
      - type: BoxCollider
      - type: TapProbe
        label: first
      - type: TapProbe
        label: second
        enabled: false
)";
    test::TestGame g({{"Main", scene("1", objects)}});
    g.run(4, "2 touch 0 began 640 360\n");
    EXPECT_EQ(taps(g), (std::vector<std::string>{"2 log: OnTap Target first", "2 log: OnTap Target second"}));
}

// The ray hits Wheel's collider, but the tap goes to Cart, which holds the Rigidbody. Wheel
// carries a probe of its own to prove that the child isn't told as well.
TEST_F(TapDetection, RigidBodyObjectReceivesTapOnItsChildCollider) {
    const std::string objects = R"(  - name: Cart
    position: [0, 1, 0]
    components:
      - type: Rigidbody
      - type: TapProbe
    children:
      - name: Wheel
        components:
          - type: BoxCollider
          - type: TapProbe
)";
    test::TestGame g({{"Main", scene("1", objects)}});
    g.run(4, "2 touch 0 began 640 360\n");
    EXPECT_EQ(taps(g), std::vector<std::string>{"2 log: OnTap Cart"});
}

TEST_F(TapDetection, ObjectWithoutReceiversIsIgnoredSilently) {
    const std::string objects = R"(  - name: Rock
    position: [0, 1, 0]
    components:
      - type: BoxCollider
)";
    test::TestGame g({{"Main", scene("1", objects)}});
    // Discards whatever loading logged, so the empty list below also rules out a warning about the
    // missing receiver.
    g.clearEvents();
    g.run(4, "2 touch 0 began 640 360\n");
    EXPECT_TRUE(g.events().empty());
}

// The finger goes down in the single frame in which the detector is off and is still down when it
// comes back on. A detector that looked at held fingers instead of the touch-down frame would tap
// in the last three frames.
TEST_F(TapDetection, TouchThatBeganWhileDisabledIsLost) {
    test::TestGame g({{"Main", scene("1", kTarget)}});
    g.run(1);
    g.obj("Detector")->getComponent<TapDetector>()->setEnabled(false);
    // Script frames count from the start of each run call, so 0 means the first frame of this run,
    // not of the game.
    g.run(1, "0 touch 0 began 640 360\n");
    g.obj("Detector")->getComponent<TapDetector>()->setEnabled(true);
    g.run(3);
    EXPECT_TRUE(taps(g).empty());
}

// A HUD button over the target's middle, and a picture beside it: with `uiTakesTaps` a
// press on either stays with the UI; without it (the default) the world hears it too.
struct UiTapCase {
    const char* name;
    // Game settings handed to the fixture beside the scene; an empty string leaves uiTakesTaps at
    // its default.
    const char* gameYaml;
    const char* script;
    std::vector<std::string> expected;
};

class UiTaps : public TapDetection, public ::testing::WithParamInterface<UiTapCase> {};

// The button's onClick calls the same OnTap on Target that a world tap would, so the two routes
// are told apart by frame: the world answers the press, the button answers the release. The target
// is widened to 4 by 4 so that it also lies behind the picture at x = 690.
TEST_P(UiTaps, GoToTheWorldOnlyWhenTheUiLetsThem) {
    const UiTapCase& c = GetParam();
    const std::string objects = R"(  - name: Target
    position: [0, 1, 0]
    components:
      - {type: BoxCollider, size: [4, 4, 1]}
      - type: TapProbe
  - name: HudButton
    position: [640, 360, 0]
    components:
      - {type: RectTransform, size: [40, 40]}
      - type: Button
        onClick: [{target: Target, component: TapProbe, call: OnTap}]
  - name: Picture
    position: [690, 360, 0]
    components:
      - {type: RectTransform, size: [40, 40]}
      - {type: Image}
)";
    test::TestGame g({{"Main", scene("1", objects)}}, c.gameYaml);
    ASSERT_TRUE(g.ok());
    g.run(5, c.script);
    EXPECT_EQ(taps(g), c.expected);
}

// Pressed in frame 2 and released in frame 3. By default both frames log a tap; with uiTakesTaps
// the line from frame 2 disappears and the click in frame 3 remains.
const char* kClickButton = "2 mouse down 640 360\n3 mouse up 640 360\n";
// A picture has no click action, so once the UI takes this press nothing is heard at all.
const char* kTouchPicture = "2 touch 0 began 690 360\n3 touch 0 ended 690 360\n";
// The last case presses at x = 600, 40 pixels from the button's position and so clear of its
// 40-pixel width. It shows that the setting holds back presses on UI elements and not every press.
INSTANTIATE_TEST_SUITE_P(
    Setting, UiTaps,
    ::testing::Values(
        UiTapCase{"ByDefaultAClickOnAButtonAlsoTapsTheWorld",
                  "",
                  kClickButton,
                  {"2 log: OnTap Target", "3 log: OnTap Target"}},
        UiTapCase{"TakenByTheButton", "uiTakesTaps: true", kClickButton, {"3 log: OnTap Target"}},
        UiTapCase{"ByDefaultATouchOnAPictureTapsTheWorld", "", kTouchPicture, {"2 log: OnTap Target"}},
        UiTapCase{"TakenByThePicture", "uiTakesTaps: true", kTouchPicture, {}},
        UiTapCase{"BesideTheUiTheWorldStillHears",
                  "uiTakesTaps: true",
                  "2 touch 0 began 600 360\n",
                  {"2 log: OnTap Target"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wf
