// The preferences file survives a writer killed at any moment, and a data folder that
// cannot be written: the file always holds a whole, valid content, never a mix.
#include "engine/prefs/prefs.h"
#include "support/files.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace wf {
namespace {

namespace fs = std::filesystem;

// What the writer stores for step n: every key follows from n, and the number of keys
// changes with n so that consecutive contents differ in length. A file mixing two steps,
// or cut short, fails the check.
void storeStep(Prefs& p, int n) {
    p.deleteAll();
    p.setInt("step", n);
    p.setInt("HighScore", n * 7);
    for (int k = 0; k < n % 40; ++k)
        p.setInt("slot" + std::to_string(k), n + k);
}

/// The step a file holds, after checking that it is whole and consistent.
int checkedStep(const fs::path& file) {
    std::string text = test::readFile(file);
    EXPECT_FALSE(text.empty()) << "the file is empty";
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    EXPECT_TRUE(j.is_object()) << "not whole: " << text;
    if (!j.is_object() || !j.contains("step")) return -1;
    int n = j["step"].get<int>();
    EXPECT_EQ(j.value("HighScore", -1), n * 7) << text;
    EXPECT_EQ(j.size(), 2u + static_cast<unsigned>(n % 40)) << text;
    for (int k = 0; k < n % 40; ++k)
        EXPECT_EQ(j.value("slot" + std::to_string(k), -1), n + k) << text;
    return n;
}

TEST(PrefsCrash, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewContent) {
    fs::path dir = test::tempDir(), file = dir / "prefs.json";
    {
        Prefs first(file.string());
        first.open();
        storeStep(first, 0);
        first.save();
    }
    std::mt19937 rng(20240611);
    int last = checkedStep(file);
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The writer: carries on from what the file holds, saving step after step
            // until it is killed.
            ::close(ready[0]);
            Prefs p(file.string());
            if (!p.open().empty()) ::_exit(3); // the file must always read back cleanly
            int n = p.getInt("step", -1);
            for (bool told = false;; told = true) {
                storeStep(p, ++n);
                p.save();
                if (!told) {
                    char c = 1;
                    if (::write(ready[1], &c, 1) != 1) ::_exit(4);
                }
            }
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the writer saved nothing";
        ::close(ready[0]);
        // Somewhere in the middle of a later write, or between two.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        int now = checkedStep(file);
        ASSERT_GT(now, last) << "round " << round << ": the file went back, or the write was lost";
        last = now;
        // A temporary file the killed writer left, if any, is harmless: it is neither read
        // nor in the way of the next writer.
    }
    Prefs after(file.string());
    EXPECT_EQ(after.open(), "");
    EXPECT_EQ(after.getInt("step", -1), last);
}

// Several games on one file: each writer has temporary files of its own, so none renames
// another's half-written file into place, and the file is whole whenever they are killed.
TEST(PrefsCrash, WritersOnOneFileKilledAtAnyMomentLeaveItWhole) {
    fs::path dir = test::tempDir(), file = dir / "prefs.json";
    std::mt19937 rng(20261225);
    for (int round = 0; round < 200; ++round) {
        std::vector<pid_t> writers;
        int writersCount = 2 + static_cast<int>(rng() % 3);
        for (int w = 0; w < writersCount; ++w) {
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                Prefs p(file.string());
                p.open();
                for (int n = 1000 * w;; ++n) {
                    storeStep(p, n);
                    p.save();
                }
            }
            writers.push_back(pid);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 5000));
        for (pid_t pid : writers) {
            ::kill(pid, SIGKILL);
            // Not all at once: the others go on writing for a moment.
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 300));
        }
        for (pid_t pid : writers)
            ::waitpid(pid, nullptr, 0);
        if (!fs::exists(file)) continue; // killed before any rename
        ASSERT_GE(checkedStep(file), 0) << "round " << round;
        Prefs after(file.string());
        ASSERT_EQ(after.open(), "") << "round " << round;
    }
    // What the killed writers left is cleared by the next save.
    Prefs last(file.string());
    last.open();
    last.setInt("after", 1);
    last.save();
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "prefs.json");
}

TEST(PrefsCrash, ALeftoverTemporaryFileIsNeitherReadNorInTheWay) {
    fs::path dir = test::tempDir(), file = dir / "prefs.json";
    std::ofstream(file) << "{\"levelAt\": 4}";
    std::ofstream(file.string() + ".tmp") << "{\"levelAt\": 9, \"Hi";
    Prefs p(file.string());
    EXPECT_EQ(p.open(), "");
    EXPECT_EQ(p.getInt("levelAt", 0), 4);
    p.setInt("levelAt", 5);
    p.save();
    EXPECT_EQ(test::readFile(file), "{\"levelAt\":5}\n");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// A data folder that cannot be made (its parent is a regular file: this fails for root
// too): every write fails, the game is told once, and the values stay in memory.
TEST(PrefsCrash, AnUnwritableDataFolderWarnsOnceAndTheGameGoesOn) {
    fs::path dir = test::tempDir(), blocker = dir / "data";
    std::ofstream(blocker) << "a file where the data folder should be";
    fs::path file = blocker / "wayfinder" / "prefs.json";
    test::TestGame g({{"Main", "objects: []\n"}}, "", file.string());
    ASSERT_TRUE(g.ok());
    for (int n = 1; n <= 5; ++n)
        g.step([&] { g.prefs().setInt("levelAt", n); });
    g.prefs().save();
    EXPECT_EQ(g.prefs().getInt("levelAt", 0), 5);
    EXPECT_NE(g.prefs().lastWriteError().find(file.string()), std::string::npos)
        << g.prefs().lastWriteError();
    int warnings = 0;
    for (auto& e : g.events())
        if (e.rfind("warning: Preferences could not be saved to " + file.string(), 0) == 0) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(test::readFile(blocker), "a file where the data folder should be");
    EXPECT_EQ(g.engine().frame(), 5);
}

// After a failure, the next change that can be written is: the warning is not a latch.
TEST(PrefsCrash, AWriteAfterAFailureSucceedsWhenTheFolderIsBack) {
    fs::path dir = test::tempDir(), blocker = dir / "data", file = blocker / "prefs.json";
    std::ofstream(blocker) << "x";
    Prefs p(file.string());
    EXPECT_EQ(p.open(), "");
    p.setInt("HighScore", 10);
    p.flushIfChanged();
    EXPECT_FALSE(p.lastWriteError().empty());
    fs::remove(blocker);
    p.setInt("HighScore", 11);
    p.flushIfChanged();
    EXPECT_EQ(p.lastWriteError(), "");
    EXPECT_EQ(test::readFile(file), "{\"HighScore\":11}\n");
}

} // namespace
} // namespace wf
