// The preferences file through Prefs::open, which takes a path: each input is written as
// the file, opened, and written back when it was read. A file that is moved aside is
// removed again so that the scratch folder does not fill up.
#include "fuzz_support.h"

#include "engine/prefs/prefs.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

// The store names its temporary files by the process id, and so the number of its digits
// steered what the fuzzing covered: runs whose ids had 4 digits and runs whose ids had 5 went
// different ways. In this program the id is one fixed number that no real process has (ids
// stay below 2^22), so that the fuzz ctest repeats.
extern "C" pid_t getpid() noexcept {
    return 4999999;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const std::string dir = [] {
        std::string d = (fs::path(wf::fuzz::scratchDir()) / "prefs").string();
        fs::create_directories(d);
        return d;
    }();
    const std::string path = dir + "/prefs.json";
    wf::fuzz::writeFile(path, wf::fuzz::bytesOf(data, size));
    {
        wf::Prefs p(path);
        std::string warning = p.open();
        if (warning.empty()) {
            // A file that reads must survive a write and read back the same.
            auto before = p.values();
            p.setInt("fuzz", 1);
            p.save();
            wf::Prefs again(path);
            if (!again.open().empty()) __builtin_trap();
            before["fuzz"] = 1;
            if (again.values() != before) __builtin_trap();
        }
    }
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        fs::remove_all(e.path(), ec);
    return 0;
}
