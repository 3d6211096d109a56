/*
 * Moves a player into and out of tagged trigger volumes and checks what the components on it do:
 * load a scene, teleport, fire an animation, run a talk, or switch environment sets. It then
 * covers the camera operations and the two spawning components, which are driven by calls and
 * keys. The scenes keep zones, tap colliders and destinations far apart, so a scripted move
 * touches only the volume it is aimed at. Frame 0 is left to the components' start work before a
 * player moves. Where a talk is needed, a step callback sets its state by hand, ahead of that
 * frame's component work.
 */
#include "engine/physics/physics.h"
#include "engine/rig/virtual_camera.h"
#include "game/common/names.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wf {
namespace {

using test::TestGame;

// Every scene the zone router may load, after the scene under test.
const std::vector<std::string> kRoutedScenes = {"Level1",     "Level2",     "Level3",     "Level4",
                                                "Level5",     "PhysicsLab", "Lab_level2", "Lab_level3",
                                                "Lab_level4", "Lab_level5", "GameOver"};

// Main takes build index 0 and the routed scenes follow, so Level1 has index 1. They are empty,
// which means that Hero no longer exists once one of them has loaded.
std::vector<std::pair<std::string, std::string>> routedBuild(const std::string& main) {
    std::vector<std::pair<std::string, std::string>> out = {{"Main", main}};
    for (const std::string& n : kRoutedScenes)
        out.push_back({n, "objects: []"});
    return out;
}

// The player with its zone router and the objects it switches; `extra` adds objects.
std::string routerScene(const std::string& extra) {
    // The tap colliders and the highlighted object sit 30 to 50 units up, out of Hero's reach. The
    // start positions are 100 apart on x, so a position identifies its row. The extra text must be
    // list items indented by two spaces, as it is appended to the objects list.
    return R"(objects:
  - name: Hero
    tag: Player
    position: [0, 0, 0]
    components:
      - {type: SphereCollider, radius: 0.5}
      - {type: Animator}
      - type: ColliderManager
        PlayerCollider: PlayerTap
        CharcterCollider: CharTap
        playerInfo: PlayerInfo
        CharacterInfo: CharInfo
        PickObject: PickHL
        TalkingZone: TalkZone
        L1StartPosition: S1
        L2StartPosition: S2
        L3StartPosition: S3
        L4StartPosition: S4
        L5StartPosition: S5
        Player: Hero
  - {name: PlayerTap, position: [0, 30, 0], components: [{type: BoxCollider}]}
  - {name: CharTap, position: [0, 40, 0], components: [{type: BoxCollider}]}
  - {name: PlayerInfo}
  - {name: CharInfo}
  - {name: PickHL, position: [0, 50, 0], components: [{type: Animator}]}
  - {name: TalkZone, tag: TalkingZone, position: [0, 0, -40], components: [{type: BoxCollider, size: [2, 2, 2], isTrigger: true}]}
  - {name: S1, position: [100, 0, 0]}
  - {name: S2, position: [200, 0, 0]}
  - {name: S3, position: [300, 0, 0]}
  - {name: S4, position: [400, 0, 0]}
  - {name: S5, position: [500, 0, 0]}
)" + extra;
}

// The volume is 2 units wide and reaches 1 unit from its centre. At (0, 0, 10) it spans z 9 to 11,
// so Hero, with radius 0.5 at the origin, starts clear of it. The position is passed as YAML list
// text.
std::string zone(const std::string& name, const std::string& tag, const std::string& pos) {
    return "  - {name: " + name + ", tag: " + tag + ", position: " + pos +
           ", components: [{type: BoxCollider, size: [2, 2, 2], isTrigger: true}]}\n";
}

// The router's scene with one zone tagged `tag` at (0, 0, 10), in the routed build.
std::vector<std::pair<std::string, std::string>> zoneBuild(const std::string& tag) {
    return routedBuild(routerScene(zone("Zone", tag, "[0, 0, 10]")));
}

// Reads the component's own flag, not the object's active state. It works only for objects that
// carry a BoxCollider.
bool colliderOn(TestGame& g, const std::string& id) {
    return g.comp<BoxCollider>(id)->enabled();
}

TEST(ColliderManager, StartsIdleWithBothTalkCollidersOffAndBothPanelsHidden) {
    TestGame g(routedBuild(routerScene("")));
    ASSERT_TRUE(g.ok());
    g.run(1);
    EXPECT_FALSE(colliderOn(g, "PlayerTap"));
    EXPECT_FALSE(colliderOn(g, "CharTap"));
    EXPECT_FALSE(g.obj("PlayerInfo")->activeSelf());
    EXPECT_FALSE(g.obj("CharInfo")->activeSelf());
}

// At most one of the two strings is filled in. With both empty the tag is no route, and Hero must
// stay where the script put it.
struct StayCase {
    const char* tag;
    std::string loads;     // scene requested while staying, or ""
    std::string teleports; // start position reached, or ""
};

class StayRoutes : public ::testing::TestWithParam<StayCase> {};

// Two frames are enough: frame 0 for the start and frame 1 for the move, the contact and the
// reaction.
TEST_P(StayRoutes, EachTagTakesItsOwnRow) {
    const StayCase& c = GetParam();
    TestGame g(zoneBuild(c.tag));
    ASSERT_TRUE(g.ok());
    g.run(2, "1 move Hero 0 0 10");
    // The entry's step is also the first stay: the reaction comes in it.
    if (!c.loads.empty()) {
        // The loaded scene has no objects, so nothing about Hero can be checked after this and the
        // test ends here.
        EXPECT_EQ(g.engine().scene().name(), c.loads);
        return;
    }
    EXPECT_EQ(g.engine().scene().name(), "Main");
    if (!c.teleports.empty())
        EXPECT_EQ(g.obj("Hero")->transform().position(), g.obj(c.teleports)->transform().position());
    else
        EXPECT_EQ(g.obj("Hero")->transform().position(), Vec3(0, 0, 10));
}

// The zone numbers do not map evenly: LevelChangeZone6 leads to PhysicsLab, and TimeMachine shares
// S1 with GotoPH1. The lower-case row shows that tags are compared with regard to case.
INSTANTIATE_TEST_SUITE_P(
    Tags, StayRoutes,
    ::testing::Values(StayCase{"LevelChangeZone1", "Level1", ""}, StayCase{"LevelChangeZone2", "Level2", ""},
                      StayCase{"LevelChangeZone3", "Level3", ""}, StayCase{"LevelChangeZone4", "Level4", ""},
                      StayCase{"LevelChangeZone5", "Level5", ""},
                      StayCase{"LevelChangeZone6", "PhysicsLab", ""}, StayCase{"GotolabL2", "Lab_level2", ""},
                      StayCase{"GotolabL3", "Lab_level3", ""}, StayCase{"GotolabL4", "Lab_level4", ""},
                      StayCase{"GotolabL5", "Lab_level5", ""}, StayCase{"FinishZone", "GameOver", ""},
                      StayCase{"GotoPH1", "", "S1"}, StayCase{"GotoPH2", "", "S2"},
                      StayCase{"GotoPH3", "", "S3"}, StayCase{"GotoPH4", "", "S4"},
                      StayCase{"GotoPH5", "", "S5"}, StayCase{"TimeMachine", "", "S1"},
                      // Exact tags only: neither the bare nor a longer name is a route.
                      StayCase{"LevelChangeZone", "", ""}, StayCase{"LevelChangeZone7", "", ""},
                      StayCase{"GotoPH6", "", ""}, StayCase{"levelchangezone1", "", ""}),
    [](const auto& info) { return std::string(info.param.tag); });

struct AnimCase {
    const char* tag;
    const char* line; // the trigger fired on every stay step
};

class StayAnimations : public ::testing::TestWithParam<AnimCase> {};

// A lasting contact repeats the reaction on every physics step, the entry's included.
TEST_P(StayAnimations, RepeatOnEveryStep) {
    TestGame g(zoneBuild(GetParam().tag));
    ASSERT_TRUE(g.ok());
    // Seven frames are 0 to 6. Hero arrives in frame 1, so the contact lasts for frames 1 to 6,
    // which makes six triggers.
    g.run(7, "1 move Hero 0 0 10");
    EXPECT_EQ(g.count(GetParam().line), 6);
}

INSTANTIATE_TEST_SUITE_P(Tags, StayAnimations,
                         ::testing::Values(AnimCase{"HighLightObjZone", "anim: PickHL anim1"},
                                           AnimCase{"DeadZone", "anim: Hero Death"}));

TEST(ColliderManager, LeavingAHighlightZoneFiresAnim2Once) {
    TestGame g(zoneBuild("HighLightObjZone"));
    ASSERT_TRUE(g.ok());
    // The move in frame 3 ends the contact before that frame's stay, so anim1 stops at two. The
    // frames after it show that anim2 is not repeated.
    g.run(6, "1 move Hero 0 0 10\n3 move Hero 0 0 0");
    EXPECT_EQ(g.count("anim: PickHL anim1"), 2); // the stays of frames 1 and 2
    EXPECT_EQ(g.count("anim: PickHL anim2"), 1);
}

TEST(ColliderManager, ATeleportZoneAtItsOwnDestinationRepeatsTheTeleport) {
    // The destination lies inside the volume: the player stays and is put there again on
    // every step, even after a scripted move within the volume.
    TestGame g(routedBuild(routerScene(zone("Zone", "GotoPH2", "[200, 0, 0]"))));
    ASSERT_TRUE(g.ok());
    g.run(3, "1 move Hero 200 0 0");
    // The volume spans x 199 to 201, so 200.5 is still inside and the contact never breaks. The
    // next stay puts Hero back on 200.
    g.run(2, "0 move Hero 200.5 0 0");
    EXPECT_EQ(g.obj("Hero")->transform().position(), Vec3(200, 0, 0));
}

// endsTalk says whether leaving resets the talk, and anim2 is how many times the highlight's
// leaving trigger must fire.
struct ExitCase {
    const char* tag;
    bool endsTalk;
    int anim2;
};

class ExitRoutes : public ::testing::TestWithParam<ExitCase> {};

// The talk state set here is the opposite of what the reset produces, so each flag shows whether
// the reset ran. For a tag that does not end the talk, all of them must stay exactly as they were
// set.
TEST_P(ExitRoutes, OnlyTalkingZone2AndHighlightReactOnLeaving) {
    const ExitCase& c = GetParam();
    TestGame g(zoneBuild(c.tag));
    ASSERT_TRUE(g.ok());
    // Mid-talk: the player's collider on, both panels up, the talking zone hidden.
    g.run(2, "1 move Hero 0 0 10");
    g.step([&] {
        g.comp<BoxCollider>("PlayerTap")->setEnabled(true);
        g.obj("PlayerInfo")->setActive(true);
        g.obj("CharInfo")->setActive(true);
        g.obj("TalkZone")->setActive(false);
    });
    // In the GotoPH1 row the stay has already carried Hero to S1, so it no longer overlaps the
    // zone when this move comes.
    g.run(2, "0 move Hero 0 0 0");
    EXPECT_EQ(colliderOn(g, "PlayerTap"), !c.endsTalk);
    EXPECT_EQ(g.obj("PlayerInfo")->activeSelf(), !c.endsTalk);
    EXPECT_EQ(g.obj("CharInfo")->activeSelf(), !c.endsTalk);
    EXPECT_EQ(g.obj("TalkZone")->activeSelf(), c.endsTalk);
    // Off in every row: the start switched it off, and neither the setup nor leaving a zone
    // switches it on.
    EXPECT_FALSE(colliderOn(g, "CharTap"));
    EXPECT_EQ(g.count("anim: PickHL anim2"), c.anim2);
}

INSTANTIATE_TEST_SUITE_P(Tags, ExitRoutes,
                         ::testing::Values(ExitCase{"TalkingZone2", true, 0},
                                           ExitCase{"HighLightObjZone", false, 1},
                                           ExitCase{"GotoPH1", false, 0}, ExitCase{"Untagged", false, 0}),
                         [](const auto& info) { return std::string(info.param.tag); });

// The talk as the zone router and the talking components run it together; the tap on
// the character (done by the talking components) is played here by hand.
TEST(ColliderManager, TalkExchangeOpensAndClosesAndTheNextVisitStartsAfresh) {
    TestGame g(routedBuild(routerScene(zone("Leave", "TalkingZone2", "[20, 0, 0]"))));
    ASSERT_TRUE(g.ok());
    g.run(1);
    // TalkZone is centred on (0, 0, -40), so Hero stands in it, and the stay switches CharTap on
    // while PlayerTap remains off.
    g.run(3, "0 move Hero 0 0 -40");
    EXPECT_FALSE(colliderOn(g, "PlayerTap"));
    EXPECT_TRUE(colliderOn(g, "CharTap")) << "only the character can be tapped";

    // Hiding TalkZone is the step that matters for what follows. It ends the contact; otherwise
    // the next stay would switch PlayerTap off and CharTap on again and undo the tap.
    g.step([&] { // the tap on the character
        g.comp<BoxCollider>("PlayerTap")->setEnabled(true);
        g.comp<BoxCollider>("CharTap")->setEnabled(false);
        g.obj("TalkZone")->setActive(false);
        g.obj("CharInfo")->setActive(true);
    });
    g.run(3);
    EXPECT_TRUE(colliderOn(g, "PlayerTap")) << "the contact ended, so the stay no longer repeats";
    EXPECT_FALSE(colliderOn(g, "CharTap"));

    // Hero enters the TalkingZone2 volume in the first of these frames and leaves it in the third.
    // It is the leaving that closes the talk, hides the panel and brings TalkZone back.
    g.run(4, "0 move Hero 20 0 0\n2 move Hero 0 0 0");
    EXPECT_FALSE(colliderOn(g, "PlayerTap"));
    EXPECT_FALSE(colliderOn(g, "CharTap"));
    EXPECT_FALSE(g.obj("CharInfo")->activeSelf());
    EXPECT_TRUE(g.obj("TalkZone")->activeSelf());

    // This depends on the reset above: with TalkZone still hidden there would be no volume to
    // enter and CharTap would stay off.
    g.run(3, "0 move Hero 0 0 -40");
    EXPECT_TRUE(colliderOn(g, "CharTap")) << "a new visit opens a new talk";
}

// The start work stops at the unset collider, before it would switch CharTap off and hide
// PlayerInfo, so both keep the state the scene gave them.
TEST(ColliderManager, AnUnsetPlayerColliderAbandonsTheStartAndTheTalkStay) {
    std::string scene = routerScene("");
    // 25 is the length of the text being replaced, "PlayerCollider: PlayerTap". If the scene text
    // changes, the two must change together.
    scene.replace(scene.find("PlayerCollider: PlayerTap"), 25, "PlayerCollider: ~");
    TestGame g(routedBuild(scene));
    ASSERT_TRUE(g.ok());
    g.run(4, "1 move Hero 0 0 -40");
    EXPECT_TRUE(colliderOn(g, "CharTap"));
    EXPECT_TRUE(g.obj("PlayerInfo")->activeSelf());
}

// The environment sets, switched by CharacterManager alone (no router on this player).
std::string envScene(const std::string& zoneTag) {
    // The sets alternate between shown and hidden. A zone that does nothing therefore leaves a
    // pattern of three shown sets, which cannot be mistaken for the single set a working zone
    // shows.
    return R"(objects:
  - name: Hero
    tag: Player
    components:
      - {type: SphereCollider, radius: 0.5}
      - type: CharacterManager
        virtualCamera: VCam
        CharacterFaceTarget: CharFace
        PlayerFollowCameraTarget: Follow
        playerfaceTarget: PlayerFace
        TPSBtn: Tps
        MCB: Map
        Env1: E1
        Env2: E2
        Env3: E3
        Env4: E4
        Env5: E5
        EnvGameOver: EG
  - {name: VCam, components: [{type: VirtualCamera, follow: Follow}]}
  - {name: Follow}
  - {name: CharFace}
  - {name: PlayerFace}
  - {name: Tps}
  - {name: Map}
  - {name: E1, active: true}
  - {name: E2, active: false}
  - {name: E3, active: true}
  - {name: E4, active: false}
  - {name: E5, active: true}
  - {name: EG, active: false}
)" + zone("Zone", zoneTag, "[0, 0, 10]");
}

// The order is E1 to E5 and then EG, the same as in the expected vectors of EnvCase.
std::vector<bool> envs(TestGame& g) {
    std::vector<bool> out;
    for (const char* id : {"E1", "E2", "E3", "E4", "E5", "EG"})
        out.push_back(g.obj(id)->activeSelf());
    return out;
}

struct EnvCase {
    const char* tag;
    std::vector<bool> expected;
};

class EnvironmentSets : public ::testing::TestWithParam<EnvCase> {};

// A matching entry must show one set and hide all the others, including those the scene had
// switched on.
TEST_P(EnvironmentSets, EntryShowsOneSet) {
    TestGame g({{"Main", envScene(GetParam().tag)}});
    ASSERT_TRUE(g.ok());
    g.run(3, "1 move Hero 0 0 10");
    EXPECT_EQ(envs(g), GetParam().expected);
}

// Mirrors the active flags written in envScene, so a change to one needs the same change to the
// other.
const std::vector<bool> kAsSceneSet = {true, false, true, false, true, false};

// The set shown runs ahead of the number in the tag: the bare LevelChangeZone shows E2,
// LevelChangeZone1 shows E3, and LevelChangeZone4 shows EG. No tag here brings up E1.
// ColliderManager differs, as it has no route for the bare tag but does have routes for 5 and 6.
INSTANTIATE_TEST_SUITE_P(
    Tags, EnvironmentSets,
    ::testing::Values(EnvCase{"LevelChangeZone", {false, true, false, false, false, false}},
                      EnvCase{"LevelChangeZone1", {false, false, true, false, false, false}},
                      EnvCase{"LevelChangeZone2", {false, false, false, true, false, false}},
                      EnvCase{"LevelChangeZone3", {false, false, false, false, true, false}},
                      EnvCase{"LevelChangeZone4", {false, false, false, false, false, true}},
                      EnvCase{"LevelChangeZone5", kAsSceneSet}, EnvCase{"LevelChangeZone6", kAsSceneSet},
                      EnvCase{"GotoPH1", kAsSceneSet}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(CharacterManager, BothRoutersReactToOneLevelChangeZone1) {
    // Sets switch on entry, and the stay right after it asks for the load: the load takes
    // effect at the end of the entry's frame.
    std::string scene = envScene("LevelChangeZone1");
    // Replacing zero characters inserts the line, which puts ColliderManager ahead of
    // CharacterManager in the component list. Only its Player is set; the level load works without
    // the other references.
    scene.replace(scene.find("      - type: CharacterManager"), 0,
                  "      - {type: ColliderManager, Player: Hero}\n");
    auto build = routedBuild(scene);
    {
        // The inner block ends this game before the second one is built from the changed list.
        TestGame g(build);
        ASSERT_TRUE(g.ok());
        g.run(2, "1 move Hero 0 0 10");
        EXPECT_EQ(g.engine().scene().name(), "Level1");
    }
    // Without Level1 in the build the load is refused and the sets stay as the entry left them.
    build.erase(build.begin() + 1);
    TestGame g(build);
    ASSERT_TRUE(g.ok());
    g.run(2, "1 move Hero 0 0 10");
    EXPECT_EQ(envs(g), (std::vector<bool>{false, false, true, false, false, false}));
    // The leading 1 is the frame of the move, which shows that the stay's request came in the same
    // frame as the entry that switched the sets.
    EXPECT_EQ(g.framedEvents().back(), "1 warning: Scene 'Level1' is not in the build list");
}

// follow names the object the camera must track afterwards; tps and map are the expected active
// states of the two buttons.
struct CameraCase {
    const char* call;
    const char* follow;
    bool tps, map;
};

class CameraViews : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraViews, SwitchTheFollowTargetAndTheButtons) {
    const CameraCase& c = GetParam();
    TestGame g({{"Main", envScene("Untagged")}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    EXPECT_FALSE(g.obj("Tps")->activeSelf()) << "hidden at start";
    g.run(1, std::string("0 call Hero CharacterManager ") + c.call);
    // Compares object pointers, so the camera must follow that very object and not merely one at
    // the same position.
    EXPECT_EQ(g.comp<VirtualCamera>("VCam")->follow.get(), g.obj(c.follow));
    EXPECT_EQ(g.obj("Tps")->activeSelf(), c.tps);
    EXPECT_EQ(g.obj("Map")->activeSelf(), c.map);
}

// The two face views show Tps and hide Map, and switchTPSCamera does the reverse, so exactly one
// of the buttons is active after any of these operations.
INSTANTIATE_TEST_SUITE_P(Operations, CameraViews,
                         ::testing::Values(CameraCase{"switchCameraTarget", "CharFace", true, false},
                                           CameraCase{"switchPlayerCameraTarget", "PlayerFace", true, false},
                                           CameraCase{"switchTPSCamera", "Follow", false, true}));

// Start is a child of Root, so its world position is (1, 0, 0) + (0, 0, 2) = (1, 0, 2); reading
// the local position would give (0, 0, 2). The P points lie along x and the T points along y, so
// Hero's position tells which component moved it. Hero itself begins at (5, 5, 5), which is none
// of the destinations.
const char* kSpawnerScene = R"(objects:
  - name: Spawner
    components:
      - {type: PlayerSpawner, StartPosition: Start, StartPositionL1: P1, StartPositionL2: P2, StartPositionL3: P3, StartPositionL4: P4, StartPositionL5: P5, Player: Hero}
      - {type: SpawnManager, StartPosition: Start, TargetPointL1: T1, TargetPointL2: T2, TargetPointL3: T3, TargetPointL4: T4, TargetPointL5: T5, Player: Hero}
  - {name: Root, position: [1, 0, 0], children: [{name: Start, position: [0, 0, 2]}]}
  - {name: P1, position: [10, 0, 0]}
  - {name: P2, position: [20, 0, 0]}
  - {name: P3, position: [30, 0, 0]}
  - {name: P4, position: [40, 0, 0]}
  - {name: P5, position: [50, 0, 0]}
  - {name: T1, position: [0, 10, 0]}
  - {name: T2, position: [0, 20, 0]}
  - {name: T3, position: [0, 30, 0]}
  - {name: T4, position: [0, 40, 0]}
  - {name: T5, position: [0, 50, 0]}
  - {name: Hero, tag: Player, position: [5, 5, 5], rotation: [0, 45, 0]}
)";

Vec3 heroAt(TestGame& g) {
    return g.obj("Hero")->transform().position();
}

// Hero is moved to (9, 9, 9) between the steps so that a later return to (1, 0, 2) can only come
// from a new teleport.
TEST(PlayerSpawner, XWhileThePlayerIsInactiveStillTeleportsAndItComesBackNextFrame) {
    TestGame g({{"Level1", kSpawnerScene}});
    ASSERT_TRUE(g.ok());
    g.run(1);
    EXPECT_EQ(heroAt(g), Vec3(1, 0, 2));
    g.step([&] {
        g.obj("Hero")->setActive(false);
        g.obj("Hero")->transform().setPosition(Vec3(9, 9, 9));
    });
    // The deactivation above happened before the spawner's frame work, which restored it.
    EXPECT_TRUE(g.obj("Hero")->activeSelf());
    // Pressing X leaves Hero inactive at the end of this frame; the spawner's work in the next
    // frame switches it on again.
    g.run(1, "0 key X down");
    EXPECT_FALSE(g.obj("Hero")->activeSelf());
    g.step([&] { g.obj("Hero")->transform().setPosition(Vec3(9, 9, 9)); });
    EXPECT_TRUE(g.obj("Hero")->activeSelf());
    // X is still held from the earlier run, so it has to go up before it can count as pressed
    // again. Both happen in the same frame, and the second log line shows that the new press was
    // seen.
    g.run(1, "0 key X up\n0 key X down");
    EXPECT_EQ(heroAt(g), Vec3(1, 0, 2));
    // The X presses write this line, one for each press, although its text names Space.
    EXPECT_EQ(g.count("log: Space key was pressed."), 2);
    EXPECT_NEAR(g.obj("Hero")->transform().eulerAngles().y, 45, 0.01) << "rotation stays";
}

// Space is held for two frames first, so the line must come from the release and not from the
// press or the holding.
TEST(PlayerSpawner, ReleasingSpaceWritesItsLine) {
    TestGame g({{"Level1", kSpawnerScene}});
    ASSERT_TRUE(g.ok());
    g.run(3, "1 key Space down");
    EXPECT_FALSE(g.has("log: Space key was released."));
    g.run(1, "0 key Space up");
    EXPECT_TRUE(g.has("log: Space key was released."));
}

struct GotoCase {
    const char* call;
    const char* destination;
};

class Gotos : public ::testing::TestWithParam<GotoCase> {};

TEST_P(Gotos, TeleportToTheirDestination) {
    TestGame g({{"Level1", kSpawnerScene}});
    ASSERT_TRUE(g.ok());
    // The call names the component as well as the operation, because Spawner carries both
    // PlayerSpawner and SpawnManager. It runs in frame 1, after Hero was placed on Start in frame
    // 0.
    g.run(2, std::string("1 call Spawner ") + GetParam().call);
    EXPECT_EQ(heroAt(g), g.obj(GetParam().destination)->transform().position());
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Gotos,
    ::testing::Values(GotoCase{"PlayerSpawner GotoL1", "P1"}, GotoCase{"PlayerSpawner GotoL2", "P2"},
                      GotoCase{"PlayerSpawner GotoL3", "P3"}, GotoCase{"PlayerSpawner GotoL4", "P4"},
                      GotoCase{"PlayerSpawner GotoL5", "P5"}, GotoCase{"SpawnManager gotolevel1", "T1"},
                      GotoCase{"SpawnManager gotolevel2", "T2"}, GotoCase{"SpawnManager gotolevel3", "T3"},
                      GotoCase{"SpawnManager gotolevel4", "T4"}, GotoCase{"SpawnManager gotolevel5", "T5"}));

struct KeyCase {
    const char* keys;
    Vec3 expected;
};

class SpawnKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SpawnKeys, TAndMTeleportInThatOrder) {
    TestGame g({{"Level1", kSpawnerScene}});
    ASSERT_TRUE(g.ok());
    g.run(3, GetParam().keys);
    EXPECT_EQ(heroAt(g), GetParam().expected);
}

// T leads to T1 and M to T2. When both go down in one frame the result is T2 in either script
// order, because T is handled first and M then overwrites the position. With no key Hero stays on
// Start.
INSTANTIATE_TEST_SUITE_P(Keys, SpawnKeys,
                         ::testing::Values(KeyCase{"", {1, 0, 2}}, KeyCase{"1 key T down", {0, 10, 0}},
                                           KeyCase{"1 key M down", {0, 20, 0}},
                                           KeyCase{"1 key T down\n1 key M down", {0, 20, 0}},
                                           KeyCase{"1 key M down\n1 key T down", {0, 20, 0}}));

// DeletePreferences sits on an object of its own, so M has to reach it through the scene and not
// on Spawner. The added line relies on kSpawnerScene ending with a newline.
TEST(SpawnManager, MAlsoErasesThePreferencesWhenTheSceneHoldsDeletePreferences) {
    std::string scene =
        std::string(kSpawnerScene) + "  - {name: Eraser, components: [{type: DeletePreferences}]}\n";
    TestGame g({{"Level1", scene}});
    ASSERT_TRUE(g.ok());
    g.prefs().setInt(names::kKeyLevelAt, 5);
    g.run(3, "1 key M down");
    // The teleport to T2 must still happen, so erasing the preferences comes in addition to M's
    // usual effect and does not replace it.
    EXPECT_EQ(heroAt(g), Vec3(0, 20, 0));
    EXPECT_TRUE(g.prefs().values().empty());
}

} // namespace
} // namespace wf
