// UI buttons: a click runs the bindings in order, only when interactable and only when
// the pointer comes up over the button it went down on.
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {

class UiProbe : public Component {
    WF_COMPONENT(UiProbe)
  public:
    void Note(std::string what) { logLine(gameObject().name + " " + what); }
    void Count(int n) { logLine(gameObject().name + " #" + std::to_string(n)); }
    void Ping() { logLine(gameObject().name + " ping"); }
};

void UiProbe::reflect(TypeBuilder<UiProbe>& t) {
    t.op("Note", &UiProbe::Note).op("Count", &UiProbe::Count).op("Ping", &UiProbe::Ping);
}

namespace {
[[maybe_unused]] const bool registered = (registerType<UiProbe>(Registry::get()), true);

using test::TestGame;

// A button at the screen's lower left whose bindings reach two objects, alternating.
std::string buttonScene(bool interactable) {
    return std::string(R"(
objects:
  - name: Alpha
    components: [{type: UiProbe}]
  - name: Beta
    components: [{type: UiProbe}]
  - name: Go
    position: [100, 100, 0]
    components:
      - {type: RectTransform, size: [120, 40]}
      - {type: Image}
      - type: Button
        interactable: )") +
           (interactable ? "true" : "false") + R"(
        onClick:
          - {target: Alpha, component: UiProbe, call: Note, arg: first}
          - {target: Beta, component: UiProbe, call: Count, arg: 2}
          - {target: Alpha, component: UiProbe, call: Ping}
          - {target: Beta, component: UiProbe, call: Note, arg: last}
)";
}

std::vector<std::string> logs(const TestGame& g) {
    std::vector<std::string> out;
    for (const std::string& l : g.framedEvents())
        if (l.find(" log: ") != std::string::npos) out.push_back(l);
    return out;
}

TEST(Button, AClickRunsItsBindingsInOrderOnRelease) {
    TestGame g({{"Main", buttonScene(true)}});
    ASSERT_TRUE(g.ok());
    g.run(4, "1 click Go");
    // Pressed in frame 1, released (and so clicked) in frame 2.
    std::vector<std::string> want = {"2 log: Alpha first", "2 log: Beta #2", "2 log: Alpha ping",
                                     "2 log: Beta last"};
    EXPECT_EQ(logs(g), want);
}

TEST(Button, ANonInteractableButtonRunsNothing) {
    TestGame g({{"Main", buttonScene(false)}});
    ASSERT_TRUE(g.ok());
    g.run(4, "1 click Go");
    EXPECT_TRUE(logs(g).empty());
    // Made interactable, the same click works.
    g.comp<Button>("Go")->interactable = true;
    g.run(3, "0 click Go");
    EXPECT_EQ(logs(g).size(), 4u);
}

TEST(Button, OnlyAReleaseOverTheButtonClicksIt) {
    struct Case {
        const char* script;
        bool clicks;
    } cases[] = {
        {"1 mouse down 100 100\n2 mouse up 120 110", true},
        {"1 mouse down 100 100\n2 mouse up 400 400", false},   // dragged off before release
        {"1 mouse down 400 400\n2 mouse up 100 100", false},   // pressed elsewhere
        {"1 mouse down 100 100\n2 mouse move 100 100", false}, // never released
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestGame g({{"Main", buttonScene(true)}});
        g.run(4, c.script);
        EXPECT_EQ(g.has("log: Alpha first"), c.clicks);
    }
}

TEST(Button, AHiddenButtonTakesNoClick) {
    TestGame g({{"Main", buttonScene(true)}});
    g.obj("Go")->setActive(false);
    g.run(4, "1 mouse down 100 100\n2 mouse up 100 100");
    EXPECT_TRUE(logs(g).empty());
}

} // namespace
} // namespace wf
