/*
 * Runs a one-object scene for two frames and checks its load was logged.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>

using wf::test::TestGame;

TEST(Smoke, EmptySceneLoads) {
    TestGame g({{std::string("Main"), std::string("objects:\n  - name: A\n")}});
    ASSERT_TRUE(g.ok());
    g.run(2);
    EXPECT_TRUE(g.has("load: Main 0"));
}
