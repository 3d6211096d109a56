// Where preferences live, and starting a program without a shell.
#ifdef WF_HAS_WINDOW

#include "app/window/platform.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

namespace wf::play {
namespace {

namespace fs = std::filesystem;

/// Sets (or clears) an environment variable for one scope.
class EnvVar {
  public:
    // The old value is copied into a string before anything changes, because setenv and unsetenv
    // may invalidate the pointer that getenv returned.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* name_;
    // Empty means the variable was not set at all, which the destructor restores differently from
    // a variable set to "".
    std::optional<std::string> old_;
};

TEST(WindowPlatform, PreferencesLiveInTheUsersDataFolder) {
    struct Case {
        const char *dataHome, *home, *expect;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/wayfinder/prefs.json"},
        {nullptr, "/home/ann", "/home/ann/.local/share/wayfinder/prefs.json"},
        {"", "/home/ann", "/home/ann/.local/share/wayfinder/prefs.json"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/wayfinder/prefs.json"},
    };
    for (const Case& c : cases) {
        EnvVar data("XDG_DATA_HOME", c.dataHome);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(userPrefsPath(), c.expect) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

// Polls because the detached program runs on its own time: up to 200 waits of 10 ms, about two
// seconds, then one last look decides.
bool appears(const fs::path& p) {
    for (int i = 0; i < 200 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(p);
}

TEST(WindowPlatform, ArgumentsReachTheProgramAsTheyAreWithNoShell) {
    std::string dir = test::tempDir();
    // A shell would run the command substitution or split at the semicolon.
    std::string odd = "https:x;touch " + dir + "/shell-ran $(touch " + dir + "/shell-ran)";
    fs::path target = fs::path(dir) / odd;
    // The slashes inside the odd name split it into nested folders, so touch needs these made
    // first; the file itself is the last part, "shell-ran)".
    fs::create_directories(target.parent_path());
    ASSERT_TRUE(spawnDetached({"touch", target.string()}));
    EXPECT_TRUE(appears(target));
    EXPECT_FALSE(fs::exists(fs::path(dir) / "shell-ran"));
}

TEST(WindowPlatform, AProgramThatIsNotThereIsReported) {
    EXPECT_FALSE(spawnDetached({"wayfinder-no-such-program-here"}));
    // An empty argument list names no program and is reported the same way.
    EXPECT_FALSE(spawnDetached({}));
}

} // namespace
} // namespace wf::play

#endif
