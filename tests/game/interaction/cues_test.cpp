// The drop-point marker and the material highlight switch.
#include "engine/render/material.h"
#include "game/interaction/material_controller.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

// The visitor waits at x = 10, well clear of a trigger that reaches 1 from the origin, so contact
// begins only when a test moves it. Info and Arrowhead start inactive, so finding them shown means
// the marker did it. Both arguments are pasted in as scene text; `tilt` has to be a bracketed list
// of three angles.
std::string markerScene(const std::string& visitorTag, const std::string& tilt = "[0, 0, 0]") {
    return R"(objects:
  - name: Marker
    id: marker
    rotation: )" +
           tilt + R"(
    components:
      - type: BoxCollider
        size: [2, 2, 2]
        isTrigger: true
      - type: DropPointHL
        SpeedForChange: 90
        Highlightobj: hl
        info: info
        Arrowhead: arrowhead
  - name: Visitor
    id: visitor
    tag: )" +
           visitorTag +
           R"(
    position: [10, 0, 0]
    components:
      - type: SphereCollider
        radius: 0.5
  - name: HL
    id: hl
    components:
      - type: Animator
  - name: Info
    id: info
    active: false
  - name: Arrowhead
    id: arrowhead
    active: false
)";
}

TEST(DropPointMarker, SpinsAQuarterTurnPerSecond) {
    test::TestGame g({{"Main", markerScene("Untagged")}});
    ASSERT_TRUE(g.ok());
    g.run(50); // one second at 0.02
    EXPECT_NEAR(g.obj("marker")->transform().eulerAngles().y, 90, 0.05);
}

TEST(DropPointMarker, SpinsAboutItsOwnUpAxisWhenTilted) {
    test::TestGame g({{"Main", markerScene("Untagged", "[30, 0, 0]")}});
    ASSERT_TRUE(g.ok());
    Vec3 up = g.obj("marker")->transform().up();
    Vec3 forward = g.obj("marker")->transform().forward();
    g.run(50);
    // A spin about the world's up axis would give cos²30 = 0.75 here, because the tilted up vector
    // would be carried round. Only a spin about the marker's own axis leaves it at 1.
    EXPECT_NEAR(glm::dot(up, g.obj("marker")->transform().up()), 1, 1e-4);
    EXPECT_NEAR(glm::dot(forward, g.obj("marker")->transform().forward()), 0, 1e-3); // a quarter turn
}

TEST(DropPointMarker, PlayerInsideShowsCuesAndLeavingHidesThem) {
    test::TestGame g({{"Main", markerScene("Player")}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    // Whatever was logged while starting is dropped, so the counts below belong to the entry and
    // the exit alone.
    g.clearEvents();
    g.run(2, "0 move visitor 0 0 0");
    EXPECT_TRUE(g.obj("info")->activeSelf());
    EXPECT_TRUE(g.obj("arrowhead")->activeSelf());
    EXPECT_EQ(g.count("anim: HL anim1"), 1);
    g.run(2, "0 move visitor 10 0 0");
    EXPECT_FALSE(g.obj("info")->activeSelf());
    EXPECT_FALSE(g.obj("arrowhead")->activeSelf());
    EXPECT_EQ(g.count("anim: HL anim2"), 1);
}

TEST(DropPointMarker, OtherTagsDoNothing) {
    // The lower-case "player" shows that the tag comparison is case-sensitive.
    for (const char* tag : {"Untagged", "player", "PickableObject"}) {
        test::TestGame g({{"Main", markerScene(tag)}});
        g.run(3, "1 move visitor 0 0 0");
        g.run(2, "0 move visitor 10 0 0");
        EXPECT_FALSE(g.obj("info")->activeSelf()) << tag;
        EXPECT_EQ(g.count("anim: HL anim1") + g.count("anim: HL anim2"), 0) << tag;
    }
}

// The component names only the highlight shader. "unlit" stands in the material alone, so the
// second toggle can bring it back only if the controller remembered what it found there.
TEST(MaterialHighlight, TogglesBetweenHighlightAndTheShaderFoundAtStart) {
    test::TestGame g({{"Main", R"(objects:
  - name: Switch
    id: switch
    components:
      - type: MaterialController
        materialToHighlight: wood
        highlightShader: highlight
  - name: Crate
    components:
      - type: Renderer
        material: wood
materials:
  - id: wood
    shader: unlit
)"}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    auto* c = g.comp<MaterialController>("switch");
    // A reference to the component's own field, so each check below reads the material as the
    // latest toggle left it.
    const MaterialRef& wood = c->materialToHighlight;
    g.run(1, "0 call switch MaterialController ToggleHighlight");
    EXPECT_EQ(wood->shader, "highlight");
    g.run(1, "0 call switch MaterialController ToggleHighlight");
    EXPECT_EQ(wood->shader, "unlit");
    g.run(1, "0 call switch MaterialController ToggleHighlight");
    EXPECT_EQ(wood->shader, "highlight");
}

} // namespace
} // namespace wf
