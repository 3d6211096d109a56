// The exhibits' video panels: each receiver opens its own panel, panels open independently,
// and the close button hides all five.
#include "game/interaction/video_manager.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

// Serves as object names, ids and report order at once, so expected lists must follow this order
// and not the order in which panels were opened.
const char* kPanels[] = {"vAnaconda", "vBoat", "vDino", "vElephant", "vTemple"};

// The argument is a list of panel ids in one string, matched by substring. That works because no
// id is contained in another; a new id such as "vBoat2" would also switch on vBoat.
std::string scene(const std::string& initiallyShown = "") {
    std::string s = R"(objects:
  - name: VideoManager
    id: vm
    components:
      - type: VideoManager
        Video: vAnaconda
        Video2: vBoat
        Video3: vDino
        Video4: vElephant
        Video5: vTemple
  - name: Exhibit
    id: exhibit
    components:
      - type: TapDinosoure
        objectPick: vm
      - type: Tapeboat
        objectPick: vm
      - type: TapeElephant
        objectPick: vm
      - type: TapeTample
        objectPick: vm
      - type: Tapphaaction
        objectPick: vm
)";
    for (const char* id : kPanels)
        s += std::string("  - name: ") + id + "\n    id: " + id +
             "\n    active: " + (initiallyShown.find(id) != std::string::npos ? "true" : "false") + "\n";
    return s;
}

// Reads each panel's own active flag, so the result doesn't depend on any parent.
std::vector<std::string> shownPanels(test::TestGame& g) {
    std::vector<std::string> out;
    for (const char* id : kPanels)
        if (g.obj(id)->activeSelf()) out.push_back(id);
    return out;
}

struct ExhibitCase {
    const char* receiver;
    const char* panel;
};

class ExhibitTap : public ::testing::TestWithParam<ExhibitCase> {};

// The receiver is called directly by script, so no camera, collider or detector is needed. The
// logged name is that of the object holding the receiver, hence "Exhibit" for all five.
TEST_P(ExhibitTap, OpensItsOwnPanelAndLogsTheExhibitName) {
    test::TestGame g({{"Main", scene()}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    // Drops what the first frame logged, because the event list is compared as a whole below.
    g.clearEvents();
    g.run(1, std::string("0 call exhibit ") + GetParam().receiver + " OnTap");
    EXPECT_EQ(shownPanels(g), std::vector<std::string>{GetParam().panel});
    EXPECT_EQ(g.events(), std::vector<std::string>{"log: Tapped: Exhibit"});
}

// Together the five rows cover each panel once, so two receivers wired to the same panel would
// fail.
INSTANTIATE_TEST_SUITE_P(Receivers, ExhibitTap,
                         ::testing::Values(ExhibitCase{"TapDinosoure", "vDino"},
                                           ExhibitCase{"Tapeboat", "vBoat"},
                                           ExhibitCase{"TapeElephant", "vElephant"},
                                           ExhibitCase{"TapeTample", "vTemple"},
                                           ExhibitCase{"Tapphaaction", "vAnaconda"}),
                         [](const auto& info) { return std::string(info.param.receiver); });

// One panel is open from the scene and two are opened in the same frame; all three must remain, so
// opening one doesn't close the rest.
TEST(VideoPanels, OpeningOnePanelLeavesTheOthersAsTheyAre) {
    test::TestGame g({{"Main", scene("vDino")}});
    g.run(1, "0 call exhibit Tapeboat OnTap\n0 call exhibit TapeTample OnTap");
    EXPECT_EQ(shownPanels(g), (std::vector<std::string>{"vBoat", "vDino", "vTemple"}));
}

// Opening isn't a toggle: a second tap leaves the panel shown, and the log line is written again
// even though nothing changed.
TEST(VideoPanels, TappingAnOpenPanelsExhibitKeepsItOpenAndLogsAgain) {
    test::TestGame g({{"Main", scene()}});
    g.run(1, "0 call exhibit Tapeboat OnTap");
    g.run(1, "0 call exhibit Tapeboat OnTap");
    EXPECT_EQ(shownPanels(g), std::vector<std::string>{"vBoat"});
    EXPECT_EQ(g.count("log: Tapped: Exhibit"), 2);
}

TEST(VideoPanels, CloseHidesEveryPanelWhateverWasOpen) {
    // Starts from no panel, one panel and all five, so closing is also tried on panels that are
    // already hidden.
    for (const char* open : {"", "vBoat", "vAnaconda vDino vElephant vTemple vBoat"}) {
        test::TestGame g({{"Main", scene(open)}});
        g.run(1, "0 call vm VideoManager closeVideo");
        EXPECT_TRUE(shownPanels(g).empty()) << open;
        // The object holding the receivers must survive the close, or the exhibits could no longer
        // be tapped.
        EXPECT_TRUE(g.obj("exhibit")->activeSelf());
    }
}

TEST(VideoPanels, RealTapOnAnExhibitOpensItsPanel) {
    std::string s = scene();
    // Splices a camera, a detector and a Boat in ahead of Exhibit. The inserted text ends with
    // Exhibit's header again, so the component list that follows still belongs to it.
    s.replace(s.find("  - name: Exhibit\n    id: exhibit\n"), 33, R"(  - name: MainCamera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - type: Camera
      - type: TapDetector
        tapLayerMask: 1
  - name: Boat
    id: boat
    components:
      - type: BoxCollider
      - type: Tapeboat
        objectPick: vm
  - name: Exhibit
    id: exhibit
)");
    test::TestGame g({{"Main", s}});
    ASSERT_TRUE(g.ok());
    // Runs the full path: the touch at the screen centre sends a ray to Boat's collider, the
    // detector calls Tapeboat, and that opens vBoat through the manager.
    g.run(3, "1 touch 0 began 640 360");
    EXPECT_EQ(shownPanels(g), std::vector<std::string>{"vBoat"});
    EXPECT_EQ(g.count("log: Tapped: Boat"), 1);
}

} // namespace
} // namespace wf
