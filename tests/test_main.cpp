// Test entry: registers the engine's types and the part of the game under test.
#include "engine/core/reflect.h"
#include "engine/runtime/register_engine.h"

#include <gtest/gtest.h>

namespace wf {
inline void registerNothing(Registry&) {}
// The registration of the part under test (a subsystem's, or the whole game's).
void WF_TEST_REGISTER(Registry& reg);
} // namespace wf

int main(int argc, char** argv) {
    wf::registerEngineTypes(wf::Registry::get());
    wf::WF_TEST_REGISTER(wf::Registry::get());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
