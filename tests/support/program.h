// Running a program as a child process, as a user would, with both of its streams kept.
#pragma once

#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace wf::test {

struct Outcome {
    int status = -1; // exit status, or 128 + signal
    std::string out, err;
};

/// Runs `argv` (argv[0] is the program's path) with standard input from /dev/null. A run
/// that hangs is killed after a minute so that a fault shows as a failure, not as a stuck
/// test. `fileSizeLimit`, when given, caps the size of every file the program writes (a
/// full disk, even for root).
Outcome runProgram(const std::vector<std::string>& argv, std::optional<rlim_t> fileSizeLimit = {});

} // namespace wf::test
