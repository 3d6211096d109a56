// Input scripts found by the fuzz targets (tests/fuzz) that once crashed the runner: each
// must now be a fault of its line.
#include "app/script.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

using namespace std::string_literals;

ProjectDesc project() {
    std::string dir = test::writeProject({{"Main", "objects:\n  - name: A\n"}});
    ProjectDesc p;
    std::vector<LoadFault> f;
    loadProject(dir, p, f, false);
    return p;
}

struct BadLine {
    const char* what;
    std::string line;
    const char* message; // a part of the fault
};

void PrintTo(const BadLine& b, std::ostream* os) {
    *os << b.what;
}

class ScriptFuzzRegressions : public ::testing::TestWithParam<BadLine> {};

// A word with a NUL byte read as the number before the NUL; the player then read the whole
// word again and threw.
TEST_P(ScriptFuzzRegressions, IsAFaultOfItsLine) {
    const BadLine& b = GetParam();
    Script s;
    std::vector<LoadFault> faults;
    EXPECT_FALSE(parseScriptText("0 key A down\n" + b.line + "\n", "in.txt", project(), s, faults)) << b.what;
    ASSERT_EQ(faults.size(), 1u) << b.what;
    EXPECT_EQ(faults[0].line, 2) << b.what;
    EXPECT_NE(faults[0].message.find(b.message), std::string::npos) << faults[0].text();
}

INSTANTIATE_TEST_SUITE_P(Each, ScriptFuzzRegressions,
                         ::testing::Values(BadLine{"finger", "3 touch \0\0"s + "0 ended 640 3", "touch"},
                                           BadLine{"frame", "0\0"s + "9 key A down", "frame number"},
                                           BadLine{"coordinate", "1 mouse move 5\0x 2"s, "mouse"},
                                           BadLine{"frame beyond int", "99999999999 key A down",
                                                   "frame number"}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

} // namespace
} // namespace wf
