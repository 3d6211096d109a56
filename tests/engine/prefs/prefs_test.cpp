// The preferences store and its file: atomic replacement, a damaged file kept aside.
#include "engine/prefs/prefs.h"
#include "support/files.h"
#include "support/fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace wf {
namespace {

namespace fs = std::filesystem;

// A store built without a path works purely in memory. A missing key gives back the caller's own
// default, so the same question answers 2, then 4 once set, then 2 again after deleteAll. Only
// hasKey can tell a missing key from one whose stored value equals the default.
TEST(Prefs, GetSetDeleteAndDefaults) {
    Prefs p;
    EXPECT_EQ(p.getInt("levelAt", 2), 2);
    p.setInt("levelAt", 4);
    EXPECT_EQ(p.getInt("levelAt", 2), 4);
    p.deleteAll();
    EXPECT_EQ(p.getInt("levelAt", 2), 2);
    EXPECT_FALSE(p.hasKey("levelAt"));
}

TEST(Prefs, WritesOnlyWhenChangedAndSurvivesReopening) {
    fs::path dir = test::tempDir(), file = dir / "prefs.json";
    {
        Prefs p(file.string());
        EXPECT_EQ(p.open(), "");
        p.flushIfChanged();
        EXPECT_FALSE(fs::exists(file)); // nothing changed, nothing written
        p.setInt("HighScore", 250);
        p.setInt("levelAt", 3);
        p.flushIfChanged();
    }
    // The comparison is byte for byte, so it also pins the format: compact JSON closed by one
    // newline.
    EXPECT_EQ(test::readFile(file), "{\"HighScore\":250,\"levelAt\":3}\n");
    Prefs again(file.string());
    EXPECT_EQ(again.open(), "");
    EXPECT_EQ(again.getInt("levelAt", 0), 3);
}

// The two files hold different values, so the result shows which was read: 5 from the real file, 6
// from the leftover. The seeded text has a space after the colon and the saved text has none, so
// the final comparison also proves the file was rewritten.
TEST(Prefs, ACrashBetweenWriteAndRenameLeavesTheOldContent) {
    fs::path dir = test::tempDir(), file = dir / "prefs.json";
    std::ofstream(file) << "{\"levelAt\": 5}";
    // What a crash leaves: the new content only in the temporary file.
    std::ofstream(file.string() + ".tmp") << "{\"levelAt\": 6, \"High";
    Prefs p(file.string());
    EXPECT_EQ(p.open(), "");
    EXPECT_EQ(p.getInt("levelAt", 0), 5);
    p.setInt("levelAt", 7);
    p.save();
    EXPECT_EQ(test::readFile(file), "{\"levelAt\":7}\n");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST(Prefs, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Cut short, not an object, not integers; nested without end; too large to be a store.
    const std::string damaged[] = {"{\"levelAt",
                                   "[1, 2]",
                                   "{\"levelAt\": \"three\"}",
                                   "{\"a\": 1.5}",
                                   std::string(300000, '['),
                                   "{\"a\": 1" + std::string(2 << 20, ' ') + "}"};
    // Each text gets a folder of its own, so that the count below sees only what this one open
    // left behind.
    for (const std::string& text : damaged) {
        fs::path dir = test::tempDir(), file = dir / "prefs.json";
        std::ofstream(file) << text;
        Prefs p(file.string());
        std::string warning = p.open();
        // Only the first 40 characters are printed on failure, since the last two texts run to
        // 300,000 characters and over 2 MiB.
        EXPECT_NE(warning.find("kept as"), std::string::npos) << text.substr(0, 40);
        EXPECT_TRUE(p.values().empty());
        EXPECT_FALSE(fs::exists(file));
        // The damaged bytes must survive unaltered under some other name, exactly once. The test
        // walks the folder instead of expecting a particular name.
        int kept = 0;
        for (auto& e : fs::directory_iterator(dir)) {
            EXPECT_EQ(test::readFile(e.path()), text);
            ++kept;
        }
        EXPECT_EQ(kept, 1);
    }
}

TEST(Prefs, ASaveWritesThroughALinkedFileAndNeverThroughALinkedTemporaryName) {
    fs::path dir = test::tempDir(), real = dir / "real.json", file = dir / "prefs.json";
    fs::path victim = dir / "victim";
    std::ofstream(real) << "{\"levelAt\": 2}";
    std::ofstream(victim) << "keep";
    // The link target is relative, so it resolves against the folder that holds the link, not the
    // working directory.
    fs::create_symlink("real.json", file);
    // Every temporary name a writer of this process could take, and the old single name,
    // planted as links to another file.
    fs::create_symlink(victim, dir / "prefs.json.tmp");
    for (int n = 0; n < 64; ++n)
        fs::create_symlink(victim,
                           dir / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    Prefs p(file.string());
    EXPECT_EQ(p.open(), "");
    EXPECT_EQ(p.getInt("levelAt", 0), 2);
    p.setInt("levelAt", 3);
    p.save();
    // Had the save opened one of the planted names and followed it, the new JSON would have landed
    // here.
    EXPECT_EQ(test::readFile(victim), "keep");
    // Renaming a temporary file onto the link itself would replace it with a regular file and
    // leave real.json at 2. The link must stay and its target take the new content.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(test::readFile(real), "{\"levelAt\":3}\n");
}

TEST(Prefs, EngineWritesChangesAtTheEndOfTheFrame) {
    fs::path dir = test::tempDir(), file = dir / "p.json";
    test::TestGame g({{"Main", "objects: []\n"}}, "", file.string());
    // The change is made inside the frame, where the file must not exist yet. By the time step
    // returns it has been written, with no explicit save.
    g.step([&] {
        prefs::setInt("levelAt", 3);
        EXPECT_FALSE(fs::exists(file));
    });
    EXPECT_EQ(test::readFile(file), "{\"levelAt\":3}\n");
}

} // namespace
} // namespace wf
