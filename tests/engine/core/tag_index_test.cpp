// Tag lookups through the scene's tag index: a new tag, an instance and a destruction are
// seen at once, and results keep the engine's order.
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

std::vector<std::string> namesOf(const std::vector<GameObject*>& objs) {
    std::vector<std::string> out;
    for (GameObject* o : objs)
        out.push_back(o->name);
    return out;
}

const char* kScene = R"(
objects:
  - name: A
    id: a
    tag: Enemy
  - name: B
    id: b
  - name: C
    id: c
    tag: Enemy
    children:
      - name: D
        id: d
templates:
  - name: E
    id: e
    tag: Enemy
)";

TEST(TagIndex, RetaggedObjectsMoveToTheirPlaceInTheOrder) {
    test::TestGame g({{"Main", kScene}});
    g.run(1);
    g.obj("b")->tag = "Enemy";
    g.obj("d")->tag = std::string("Enemy");
    EXPECT_EQ(namesOf(world::findAllWithTag("Enemy")), (std::vector<std::string>{"A", "B", "C", "D"}));
    g.obj("a")->tag = "Player";
    EXPECT_EQ(world::findWithTag("Enemy")->name, "B");
    EXPECT_EQ(world::findWithTag("Player")->name, "A");
    g.obj("a")->tag = "Enemy"; // back again: first in the order as before
    EXPECT_EQ(world::findWithTag("Enemy")->name, "A");
}

TEST(TagIndex, InstancesJoinAtTheEndAndDestroyedObjectsLeave) {
    test::TestGame g({{"Main", kScene}});
    g.run(1);
    TemplateRef t{"e", &g.engine().scene().desc().templates[0]};
    world::instantiate(t, {0, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_EQ(namesOf(world::findAllWithTag("Enemy")), (std::vector<std::string>{"A", "C", "E"}));
    world::destroy(g.obj("c"));
    g.run(1);
    EXPECT_EQ(namesOf(world::findAllWithTag("Enemy")), (std::vector<std::string>{"A", "E"}));
    g.obj("a")->setActive(false);
    EXPECT_EQ(world::findWithTag("Enemy")->name, "E");
}

} // namespace
} // namespace wf
