// Test entry: registers the engine's types and the part of the game under test.
#include "engine/core/reflect.h"
#include "engine/register_engine.h"
#include "game/register_game.h"

#include <gtest/gtest.h>

namespace wf {
inline void registerNothing(Registry&) {}
} // namespace wf

int main(int argc, char** argv) {
    wf::registerEngineTypes(wf::Registry::get());
    wf::WF_TEST_REGISTER(wf::Registry::get());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
