/*
 * Gives the fuzz targets their process-wide state: function-local statics register the component
 * types and create the scratch folder on first use. Failure to make that folder or to open a file
 * aborts the process instead of going on without the input.
 */
#include "fuzz_support.h"

#include "engine/core/reflect.h"
#include "engine/runtime/register_engine.h"
#include "game/register_game.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace wf::fuzz {

namespace fs = std::filesystem;

void registerAllTypes() {
    static bool done = [] {
        registerEngineTypes(Registry::get());
        registerGameTypes(Registry::get());
        return true;
    }();
    (void)done;
}

namespace {
struct Scratch {
    std::string dir;
    Scratch() {
        // mkdtemp overwrites the X characters in place, so it needs a writable string, and dir is
        // taken only afterwards.
        std::string pattern = (fs::temp_directory_path() / "wf-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        dir = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
} // namespace

const std::string& scratchDir() {
    static Scratch s;
    return s.dir;
}

void writeFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::abort();
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace wf::fuzz
