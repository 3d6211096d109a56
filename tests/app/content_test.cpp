// The bundled game's content: it uses every game component, keeps the build order the
// components rely on, and wires its level-select screen and completion triggers.
#include "engine/core/reflect.h"
#include "engine/scene/loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace wf {
namespace {

// Loads the project in WF_CONTENT_DIR once for the whole suite and checks its descriptions as
// plain data, with no engine running. The tests share one static ProjectDesc, filled before the
// first test and freed after the last, and they only read it. The static helpers narrow from scene
// to object to component to field; the tests chain them and get pointers into that shared project,
// so no pointer may outlive the suite.
class BundledContent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        project_ = new ProjectDesc;
        std::vector<LoadFault> faults;
        loadProject(WF_CONTENT_DIR, *project_, faults, false);
        // Load faults are non-fatal failures, so all of them are listed and the tests still run on
        // what was loaded.
        for (auto& f : faults)
            ADD_FAILURE() << f.text();
    }
    static void TearDownTestSuite() {
        delete project_;
        project_ = nullptr;
    }

    // Visits depth first, a parent before its children, the scene's objects before its templates.
    // A component that exists only in a template therefore counts as present.
    static void forEachObject(const SceneDesc& s, const std::function<void(const ObjectDesc&)>& fn) {
        // A std::function, because the lambda has to call itself by name.
        std::function<void(const ObjectDesc&)> walk = [&](const ObjectDesc& o) {
            fn(o);
            for (auto& c : o.children)
                walk(c);
        };
        for (auto& o : s.objects)
            walk(o);
        for (auto& o : s.templates)
            walk(o);
    }
    static const SceneDesc& scene(const std::string& name) { return project_->sceneDescs.at(name); }
    // The walk has no early exit, so with a duplicate id the last object visited wins. Gives null
    // when no object has the id.
    static const ObjectDesc* object(const SceneDesc& s, const std::string& id) {
        const ObjectDesc* found = nullptr;
        forEachObject(s, [&](const ObjectDesc& o) {
            if (o.id == id) found = &o;
        });
        return found;
    }
    // Looks at the object's own components, not its children's, and gives the first match or null.
    static const ComponentDesc* component(const ObjectDesc& o, const std::string& type) {
        for (auto& c : o.components)
            if (c.info && c.info->name == type) return &c;
        return nullptr;
    }
    // Null means the description does not list the field, which a caller may have to read as the
    // default.
    static const Value* field(const ComponentDesc& c, const std::string& name) {
        for (auto& [f, v] : c.fields)
            if (f->name == name) return &v;
        return nullptr;
    }

    static ProjectDesc* project_;
};

ProjectDesc* BundledContent::project_ = nullptr;

TEST_F(BundledContent, EveryGameComponentTypeIsUsedInSomeScene) {
    std::set<std::string> used;
    for (auto& [name, s] : project_->sceneDescs)
        forEachObject(s, [&](const ObjectDesc& o) {
            for (auto& c : o.components)
                if (c.info) used.insert(c.info->name);
        });
    std::vector<std::string> unused;
    // Types of the "engine" module are exempt: a game need not use everything the engine offers.
    for (auto& t : Registry::get().types())
        if (t->module != "engine" && !used.count(t->name)) unused.push_back(t->name);
    EXPECT_TRUE(unused.empty()) << "not used by any bundled scene: " << ::testing::PrintToString(unused);
}

TEST_F(BundledContent, BuildListKeepsTheOrderTheComponentsRelyOn) {
    const std::vector<std::string> head = {"Splash", "StartMenu", "Level1", "Level2",
                                           "Level3", "Level4",    "Level5", "PhysicsLab"};
    // Fatal, because the loop below indexes scenes by the positions in head. Longer lists pass.
    ASSERT_GE(project_->scenes.size(), head.size());
    for (std::size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ(project_->scenes[i], head[i]) << "build index " << i;
    for (const char* name :
         {"LevelSelectScene", "GameOver", "Lab_level2", "Lab_level3", "Lab_level4", "Lab_level5"})
        EXPECT_GE(project_->buildIndexOf(name), 0) << name << " is loaded by name and must be in the build";
}

TEST_F(BundledContent, EveryChainLevelHasACompletionTrigger) {
    // In the order checked above, indices 2 to 7 are Level1 to Level5 and then PhysicsLab.
    for (int index = 2; index <= 7; ++index) {
        const std::string& name = project_->scenes.at(index);
        bool found = false;
        forEachObject(scene(name), [&](const ObjectDesc& o) {
            if (component(o, "MoveToNextLevel") || component(o, "LevelLockUnlock")) found = true;
        });
        EXPECT_TRUE(found) << name << " (build index " << index << ") cannot be completed";
    }
}

TEST_F(BundledContent, EveryLevelCanBePausedAndItsUiTakesItsTaps) {
    EXPECT_TRUE(project_->uiTakesTaps);
    for (const std::string& name : project_->scenes) {
        // rfind with position 0 can match only at the start, so this is a prefix test. PhysicsLab
        // needs its own comparison because it does not begin with "Lab_".
        if (name.rfind("Level", 0) != 0 && name.rfind("Lab_", 0) != 0 && name != "PhysicsLab") continue;
        // This name also begins with "Level" but is a menu, not a level.
        if (name == "LevelSelectScene") continue;
        int menus = 0;
        forEachObject(scene(name),
                      [&](const ObjectDesc& o) { menus += component(o, "PauseMenu") != nullptr; });
        EXPECT_EQ(menus, 1) << name;
    }
}

TEST_F(BundledContent, LevelSelectButtonJOpensBuildIndexJPlusTwo) {
    const SceneDesc& s = scene("LevelSelectScene");
    const ComponentDesc* selection = nullptr;
    forEachObject(s, [&](const ObjectDesc& o) {
        if (auto* c = component(o, "LevelSelection")) selection = c;
    });
    ASSERT_NE(selection, nullptr);
    const Value* buttons = field(*selection, "lvlButtons");
    ASSERT_NE(buttons, nullptr);
    // Six buttons cover build indices 2 to 7, the same range as the completion test.
    ASSERT_EQ(buttons->items.size(), 6u);
    for (std::size_t j = 0; j < buttons->items.size(); ++j) {
        // Each list item holds the id of a button object as text.
        const ObjectDesc* b = object(s, buttons->items[j].text);
        ASSERT_NE(b, nullptr) << buttons->items[j].text;
        const ComponentDesc* button = component(*b, "Button");
        ASSERT_NE(button, nullptr);
        const Value* interactable = field(*button, "interactable");
        EXPECT_TRUE(!interactable || interactable->text == "true")
            << "the selection expects them to start free";
        const Value* onClick = field(*button, "onClick");
        ASSERT_NE(onClick, nullptr);
        // Exactly one handler, so that a tap cannot load two scenes.
        ASSERT_EQ(onClick->items.size(), 1u);
        const Value* call = onClick->items[0].get("call");
        const Value* arg = onClick->items[0].get("arg");
        ASSERT_TRUE(call && arg);
        EXPECT_EQ(call->text, "ChangeScene");
        // Compared as text: button 0 must pass "2" (Level1) and button 5 must pass "7"
        // (PhysicsLab).
        EXPECT_EQ(arg->text, std::to_string(j + 2)) << "button " << j;
    }
}

} // namespace
} // namespace wf
