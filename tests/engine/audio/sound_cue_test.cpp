// Sound cues: a clip played once on an occasion (start, shown again, touched by a tagged
// collider, pressed), traced like an audio source's one-shot; bad occasions are load faults.
#include "engine/audio/sound_cue.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using test::TestGame;

// A trigger zone with cues for each occasion, a panel shown later, a ball that a script
// moves into the zone, and a button.
const char* kScene = R"(
objects:
  - name: Zone
    id: zone
    components:
      - {type: BoxCollider, size: [2, 2, 2], isTrigger: true}
      - {type: SoundCue, clip: sounds/coin.wav, on: touch, tags: [Player]}
      - {type: SoundCue, clip: sounds/any.wav, on: touch}
      - {type: SoundCue, clip: sounds/start.wav}
  - name: Hero
    id: hero
    tag: Player
    position: [10, 0, 0]
    components:
      - {type: SphereCollider, radius: 0.5}
      - {type: SoundCue, clip: sounds/hit.wav, on: touch, tags: [Damage], cooldown: 1}
  - name: Rock
    id: rock
    position: [-10, 0, 0]
    components:
      - {type: SphereCollider, radius: 0.5}
  - name: Panel
    id: panel
    active: false
    components:
      - {type: SoundCue, clip: sounds/win.wav, on: enable}
  - name: Shown
    id: shown
    components:
      - {type: SoundCue, clip: sounds/shown.wav, on: enable}
  - name: Pad
    id: pad
    tag: Damage
    position: [0, 0, 20]
    components:
      - {type: BoxCollider, size: [2, 2, 2], isTrigger: true}
  - name: Go
    id: go
    components:
      - {type: RectTransform, size: [100, 50]}
      - {type: Button}
      - {type: SoundCue, clip: sounds/click.wav, on: press}
)";

TEST(SoundCue, PlaysOnItsOccasionOnly) {
    TestGame g({{"Main", kScene}});
    ASSERT_TRUE(g.ok()) << g.faults()[0].text();
    g.run(2);
    // Started: the start cue; objects that start active are not "shown again".
    EXPECT_EQ(g.count("audio: Zone sounds/start.wav"), 1);
    EXPECT_EQ(g.count("audio: Shown sounds/shown.wav"), 0);
    EXPECT_EQ(g.count("audio: Panel sounds/win.wav"), 0);

    // A collider of another tag touches: only the cue for any collider.
    g.run(2, "0 move rock 0 0 0");
    EXPECT_EQ(g.count("audio: Zone sounds/any.wav"), 1);
    EXPECT_EQ(g.count("audio: Zone sounds/coin.wav"), 0);
    // The player touches: both, once for the entry (staying plays nothing more).
    g.run(4, "0 move hero 0 0 0");
    EXPECT_EQ(g.count("audio: Zone sounds/any.wav"), 2);
    EXPECT_EQ(g.count("audio: Zone sounds/coin.wav"), 1);

    // Shown, hidden and shown again: a cue each time it is shown.
    for (int k = 0; k < 2; ++k) {
        g.step([&] { g.obj("panel")->setActive(true); });
        g.step([&] { g.obj("panel")->setActive(false); });
    }
    EXPECT_EQ(g.count("audio: Panel sounds/win.wav"), 2);
    g.step([&] { g.obj("shown")->setActive(false); });
    g.step([&] { g.obj("shown")->setActive(true); });
    EXPECT_EQ(g.count("audio: Shown sounds/shown.wav"), 1);

    // Pressed: the click comes with the press (the button's own click still runs).
    g.run(3, "0 click go");
    EXPECT_EQ(g.count("audio: Go sounds/click.wav"), 1);
}

TEST(SoundCue, CooldownKeepsRepeatedTouchesQuiet) {
    TestGame g({{"Main", kScene}});
    ASSERT_TRUE(g.ok()) << g.faults()[0].text();
    // In and out of the hazard every few frames: within the 1 s cooldown one hit is heard.
    g.run(20, "0 move hero 0 0 20\n4 move hero 10 0 0\n8 move hero 0 0 20\n12 move hero 10 0 0\n16 move hero "
              "0 0 20");
    EXPECT_EQ(g.count("audio: Hero sounds/hit.wav"), 1);
    // After the cooldown the next entry is heard again.
    g.run(60, "0 move hero 10 0 0\n55 move hero 0 0 20");
    EXPECT_EQ(g.count("audio: Hero sounds/hit.wav"), 2);
}

TEST(SoundCue, UnknownOccasionIsALoadFault) {
    TestGame g({{"Main", R"(
objects:
  - name: A
    components:
      - {type: SoundCue, clip: sounds/x.wav, on: explode}
)"}});
    ASSERT_FALSE(g.ok());
    EXPECT_NE(g.faults()[0].text().find("explode"), std::string::npos) << g.faults()[0].text();
    EXPECT_NE(g.faults()[0].text().find(":5:"), std::string::npos) << g.faults()[0].text();
}

} // namespace
} // namespace wf
