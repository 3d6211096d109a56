#include "engine/core/reflect.h"
#include "engine/register_engine.h"
#include "game/register_game.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    wf::registerEngineTypes(wf::Registry::get());
    wf::registerGameTypes(wf::Registry::get());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
