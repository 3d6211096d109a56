// The player's health components under contacts: the damage cooldown, the exact moment of
// game over, bullets below 0, and what each variant does differently.
#include "engine/core/values.h"
#include "engine/scene/scenes.h"
#include "game/combat/health_system.h"
#include "game/combat/health_system_lw.h"
#include "game/combat/player_life.h"
#include "support/fixture.h"
#include "tests/game/combat/combat_scenes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace wf::test {
namespace {

// Puts a player with one of four health components into contact zones and records how frames end,
// so a test can name the frame of a hit, of a cooldown's end or of game over. Usually load builds
// the scene and runs the start frame, then walk parses a zone's coordinates, moves the player
// there and returns one FrameState per frame. Health, cooldown and panels carry over from one walk
// to the next within a test.
Vec3 at(const char* where) {
    std::istringstream in(where);
    Vec3 p;
    in >> p.x >> p.y >> p.z;
    return p;
}

/// What one frame ended with.
struct FrameState {
    int health;
    bool onCD, gameOver, controls, win;
    int playerAnim2; // "anim2" on the player so far
};

class PlayerHealthTest : public ::testing::Test {
  protected:
    // Null until build runs, since each test picks its own component and settings; the helpers
    // below dereference it unchecked.
    std::unique_ptr<TestGame> g;

    /// Builds the game without running it.
    void build(const std::string& type, int maxHealth, float cooldown, const std::string& extra = "") {
        g = std::make_unique<TestGame>(std::vector<std::pair<std::string, std::string>>{
            {"Main", playerScene(type, maxHealth, cooldown, extra)}, {"Lab_level2", kLabScene}});
        ASSERT_TRUE(g->ok());
    }
    void load(const std::string& type, int maxHealth, float cooldown, const std::string& extra = "") {
        // A fatal assertion inside build returns only from build, so this check is what keeps load
        // from running a broken game.
        ASSERT_NO_FATAL_FAILURE(build(type, maxHealth, cooldown, extra));
        g->run(1); // the start steps
    }
    // Looks the component up by its base class, so the same helpers serve every variant.
    PlayerHealth& health() { return *g->obj("Player")->getComponent<PlayerHealth>(); }
    bool shown(const char* id) { return g->obj(id)->activeSelf(); }
    /// Puts the player somewhere, then runs `frames` frames and records how each ended.
    std::vector<FrameState> walk(const char* where, int frames) {
        std::vector<FrameState> out;
        for (int i = 0; i < frames; ++i) {
            g->step([&] {
                // Only the first frame moves the player; in the others it stays put, so the
                // contact lasts.
                if (i == 0) g->obj("Player")->transform().setPosition(at(where));
            });
            // Read after the step, so the record includes that frame's physics and routines. The
            // animation count runs from the start of the game, not of this walk.
            out.push_back({health().currentHealth, health().onCD, shown("GameOverPanel"), shown("Controls"),
                           shown("WinPanel"), g->count("anim: Player anim2")});
        }
        return out;
    }
    std::string label() { return g->comp<Text>("HealthLabel")->text; }
};

TEST_F(PlayerHealthTest, TheLastPointEndsTheGameOnlyAfterItsCooldown) {
    load("HealthSystem", 2, 0.1f);
    auto frames = walk(zone::kDamage, 20);

    std::size_t hit = 0;
    // Finds the first frame that ended with a point lost; the size check ends the search if no hit
    // comes.
    while (hit < frames.size() && frames[hit].health == 2)
        ++hit;
    ASSERT_LT(hit, frames.size());
    EXPECT_EQ(frames[hit].health, 1);
    EXPECT_TRUE(frames[hit].onCD);
    EXPECT_EQ(label(), "Health: 1");

    // Becomes the first frame that ended with the cooldown over. With the hit in frame 0 this is
    // frame 5, game over follows in frame 6, and frames 6 to 19 give 20 - 5 - 1 = 14 animations.
    std::size_t idle = hit;
    while (idle < frames.size() && frames[idle].onCD)
        ++idle;
    // The frame after idle is read below, so it must exist as well.
    ASSERT_LT(idle + 1, frames.size());
    // 0.1 s of 0.02 s frames; the routine ends after that frame's physics step.
    EXPECT_EQ(idle - hit, 5u);
    for (std::size_t f = 0; f <= idle; ++f)
        EXPECT_FALSE(frames[f].gameOver) << "frame " << f;
    EXPECT_TRUE(frames[idle + 1].gameOver);
    EXPECT_FALSE(frames[idle + 1].controls);
    EXPECT_EQ(frames[idle + 1].playerAnim2, 1);
    // Repeated on every physics step of the contact; health stays 1 and no cooldown starts.
    EXPECT_EQ(frames.back().playerAnim2, static_cast<int>(frames.size() - idle - 1));
    EXPECT_EQ(frames.back().health, 1);
    EXPECT_FALSE(frames.back().onCD);
}

TEST_F(PlayerHealthTest, HealthOneEndsTheGameAtTheFirstDamageStep) {
    // No cooldown is running: the game is over in the step in which the contact begins (the
    // frame of the move), and again in every step while it lasts.
    load("HealthSystem", 1, 0.1f);
    auto frames = walk(zone::kDamage, 8);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        EXPECT_TRUE(frames[f].gameOver) << "frame " << f;
        EXPECT_FALSE(frames[f].controls) << "frame " << f;
        // One animation per frame: 1 after frame 0, 8 after frame 7.
        EXPECT_EQ(frames[f].playerAnim2, static_cast<int>(f + 1)) << "frame " << f;
    }
    EXPECT_EQ(frames.back().health, 1);
    EXPECT_FALSE(frames.back().onCD);
    EXPECT_EQ(label(), "as drawn"); // nothing changed health
}

struct BulletCase {
    int before, after;
};
// Takes only the parameter interface, because TestWithParam would bring in a second Test base
// beside the fixture's.
class BulletHits : public PlayerHealthTest, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(BulletHits, TakeTenHealthWithoutAClamp) {
    load("HealthSystem", 100, 0.1f);
    // Writing health directly starts no cooldown, so the first bullet contact counts.
    health().Health(GetParam().before);
    // Three frames last 0.06 s, less than the 0.1 s cooldown, so the bullet can hit only once.
    auto frames = walk(zone::kBullet, 3);
    EXPECT_EQ(frames.back().health, GetParam().after);
    EXPECT_TRUE(frames.back().onCD);
    EXPECT_EQ(label(), "Health: " + std::to_string(GetParam().after));
    EXPECT_FALSE(frames.back().gameOver);
}

INSTANTIATE_TEST_SUITE_P(FromTwoToTwelve, BulletHits,
                         ::testing::Values(BulletCase{12, 2}, BulletCase{11, 1}, BulletCase{5, -5},
                                           BulletCase{2, -8}));

TEST_F(PlayerHealthTest, ASecondBulletGoesBelowZeroAndAThirdEndsTheGameWithoutAnimation) {
    load("HealthSystem", 100, 0.1f);
    health().Health(12);
    // Starts with the value before the walk, because the first hit may already show in the first
    // recorded frame. Only changes are added, which leaves 12, 2, -8.
    std::vector<int> seen = {health().currentHealth};
    // Twenty frames are 0.4 s, room for two hits, their two 0.1 s cooldowns and the contact that
    // ends the game.
    auto frames = walk(zone::kBullet, 20);
    for (auto& f : frames)
        if (seen.empty() || seen.back() != f.health) seen.push_back(f.health);
    EXPECT_EQ(seen, (std::vector<int>{12, 2, -8}));
    EXPECT_TRUE(frames.back().gameOver);
    EXPECT_FALSE(frames.back().controls);
    EXPECT_EQ(frames.back().playerAnim2, 0);
    // 100 + 200 * -8 / 100
    EXPECT_FLOAT_EQ(g->obj("HealthBar")->transform().position().x, 84.0f);
}

TEST_F(PlayerHealthTest, AHealthZoneAtFullHealthStartsNoCooldown) {
    load("HealthSystem", 100, 1);
    auto frames = walk(zone::kHealth, 5);
    EXPECT_EQ(frames.back().health, 100);
    EXPECT_FALSE(frames.back().onCD);
    // The label still has the scene's own text, so health was not even rewritten with the same
    // value.
    EXPECT_EQ(label(), "as drawn");
}

TEST_F(PlayerHealthTest, DuringACooldownOnlyTheZonesThatIgnoreItAct) {
    // The 1 s cooldown has to outlast the whole test: seven visits of 3 frames take 21 x 0.02 =
    // 0.42 s. Longer visits or a shorter cooldown would let the healing, damage and bullet zones
    // act again.
    load("HealthSystem", 100, 1);
    walk(zone::kDamage, 3);
    ASSERT_EQ(health().currentHealth, 99);
    ASSERT_TRUE(health().onCD);

    EXPECT_EQ(walk(zone::kHealth, 3).back().health, 99);
    EXPECT_EQ(walk(zone::kDamage, 3).back().health, 99);
    EXPECT_EQ(walk(zone::kBullet, 3).back().health, 99);
    auto win = walk(zone::kFinish, 3).back();
    EXPECT_TRUE(win.win);
    EXPECT_FALSE(win.controls);
    EXPECT_FALSE(win.gameOver);
    auto dead = walk(zone::kDead, 3).back();
    EXPECT_TRUE(dead.gameOver);
    EXPECT_EQ(dead.health, 99);
    EXPECT_TRUE(dead.onCD);
    // Comes last because it leaves Main, whose player and panels the checks above read.
    g->run(3, std::string("0 move Player ") + zone::kLevelChange);
    EXPECT_EQ(scenes::activeName(), "Lab_level2");
}

TEST_F(PlayerHealthTest, HealingGoesOnBehindTheGameOverPanel) {
    load("HealthSystem", 100, 0.1f);
    health().Health(50);
    walk(zone::kDead, 3);
    ASSERT_TRUE(shown("GameOverPanel"));
    // Twelve frames fit two heals, in frames 0 and 6, when each takes a contact frame and five
    // frames of cooldown. A longer walk would raise the expected 52.
    auto frames = walk(zone::kHealth, 12);
    EXPECT_EQ(frames.back().health, 52); // one point per 0.1 s cooldown period
    EXPECT_EQ(label(), "Health: 52");
    EXPECT_TRUE(frames.back().gameOver);
}

TEST_F(PlayerHealthTest, OfTwoContactsInOneStepOnlyTheFirstActs) {
    load("HealthSystem", 100, 1);
    health().Health(50);
    auto frames = walk(zone::kDamageAndHealth, 10);
    int changed = frames.back().health;
    // Either contact may be reported first, so both results pass; 50 would mean that both had
    // acted or neither.
    EXPECT_TRUE(changed == 49 || changed == 51) << changed;
    for (auto& f : frames)
        if (f.onCD) {
            EXPECT_EQ(f.health, changed);
        }
}

class LevelChangeZone : public PlayerHealthTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelChangeZone, LoadsTheLabOnlyForTheLevelHealthComponents) {
    const std::string type = GetParam();
    load(type, 100, 1);
    g->run(3, std::string("0 move Player ") + zone::kLevelChange);
    // The expected outcome by type: the other two variants touch the same zone and stay in Main.
    bool loads = type == "HealthSystem" || type == "HealthSystemme";
    EXPECT_EQ(scenes::activeName(), loads ? "Lab_level2" : "Main");
}

INSTANTIATE_TEST_SUITE_P(Variants, LevelChangeZone,
                         ::testing::Values("HealthSystem", "HealthSystemme", "HealthSystemLW", "PlayerLife"));

TEST_F(PlayerHealthTest, LevelHealthHidesGameOverShowsControlsAndZeroesItsCounterAtStart) {
    // Uses build instead of load, so the panels and the counter can be set to the opposite of what
    // is expected before the start steps run.
    ASSERT_NO_FATAL_FAILURE(build("HealthSystemLW", 10, 0.1f));
    g->obj("GameOverPanel")->setActive(true);
    g->obj("Controls")->setActive(false);
    // The counter is reached through the class, not through a component, so a value can be there
    // before the player's start has run.
    HealthSystemLW::points() = 90;
    g->run(1);
    EXPECT_FALSE(shown("GameOverPanel"));
    EXPECT_TRUE(shown("Controls"));
    EXPECT_EQ(HealthSystemLW::points(), 0);
    EXPECT_EQ(g->comp<HealthSystemLW>("Player")->currentHealth, 10);
}

bool shooterEnabled(TestGame& g, const char* id) {
    // Looks the shooter up by type name and dereferences the result, so it fits only objects that
    // have an EnemyAI, not the Crate.
    return findComponentByType(g.obj(id), "EnemyAI")->enabled();
}

TEST_F(PlayerHealthTest, LevelHealthBulletGameOverSwitchesTheListedShooters) {
    load("HealthSystemLW", 10, 0.1f);
    // At health 1 the bullet ends the game instead of taking ten points.
    health().Health(1);
    auto frames = walk(zone::kBullet, 3);
    EXPECT_FALSE(shooterEnabled(*g, "EnemyA"));
    EXPECT_FALSE(shooterEnabled(*g, "EnemyB")); // the Crate between them has none: skipped
    EXPECT_GE(g->count("anim: EnemyModel anim2"), 1);
    EXPECT_EQ(frames.back().playerAnim2, 0);
    EXPECT_TRUE(frames.back().gameOver);
    EXPECT_FALSE(frames.back().controls);
}

TEST_F(PlayerHealthTest, LevelHealthGivesTheShootersTheConfiguredFlag) {
    load("HealthSystemLW", 10, 0.1f, "enableComponents: true");
    // Starts EnemyA switched off, so the call must really switch it on. Despite its name, the
    // method passes on enableComponents, here true.
    findComponentByType(g->obj("EnemyA"), "EnemyAI")->setEnabled(false);
    g->run(1, "0 call Player HealthSystemLW disableenemyComponent");
    EXPECT_TRUE(shooterEnabled(*g, "EnemyA"));
    EXPECT_TRUE(shooterEnabled(*g, "EnemyB"));
    EXPECT_FALSE(shown("GameOverPanel"));
}

TEST_F(PlayerHealthTest, LevelHealthDamageGameOverAnimatesThePlayer) {
    load("HealthSystemLW", 1, 0.1f);
    // The damage zone's game over is the reverse of the bullet's: the player is animated, while
    // the shooters stay enabled and their model plays nothing.
    auto frames = walk(zone::kDamage, 3);
    EXPECT_GE(frames.back().playerAnim2, 1);
    EXPECT_TRUE(shooterEnabled(*g, "EnemyA"));
    EXPECT_EQ(g->count("anim: EnemyModel anim2"), 0);
    EXPECT_TRUE(frames.back().gameOver);
}

TEST_F(PlayerHealthTest, PlayerLifeEndsTheGameTheFrameAfterTheCooldownWithoutContact) {
    load("PlayerLife", 5, 0.1f);
    auto hit = walk(zone::kBullet, 2);
    // 5 - 10 = -5: health is already below zero, yet the game goes on while the cooldown runs.
    ASSERT_EQ(hit.back().health, -5);
    // Away from every zone, game over can only come from the component's own per-frame check, not
    // from a contact.
    auto frames = walk(zone::kNowhere, 10);
    std::size_t idle = 0;
    while (idle < frames.size() && frames[idle].onCD) {
        EXPECT_FALSE(frames[idle].gameOver);
        ++idle;
    }
    ASSERT_LT(idle + 1, frames.size());
    EXPECT_FALSE(frames[idle].gameOver); // the routine ends after that frame's per-frame work
    EXPECT_TRUE(frames[idle + 1].gameOver);
    EXPECT_FALSE(frames[idle + 1].controls);
    EXPECT_EQ(frames.back().playerAnim2, 0);
}

TEST_F(PlayerHealthTest, PlayerLifeIgnoresTheZonePanels) {
    load("PlayerLife", 100, 0.1f);
    walk(zone::kFinish, 3);
    walk(zone::kDead, 3);
    EXPECT_FALSE(shown("GameOverPanel"));
    EXPECT_FALSE(shown("WinPanel"));
    EXPECT_TRUE(shown("Controls"));
    // The damage zone still takes a point, so the unchanged panels above do not come from contacts
    // failing to arrive.
    EXPECT_EQ(walk(zone::kDamage, 3).back().health, 99);
}

} // namespace
} // namespace wf::test
