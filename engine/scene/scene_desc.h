// The parsed, checked form of a project's content files: what a scene holds before it is
// built into live objects. The loader produces it; the engine builds scenes and template
// instances from it.
#pragma once

#include "engine/core/math.h"
#include "engine/core/values.h"

#include <map>
#include <string>
#include <vector>

namespace wf {

struct TypeInfo;
struct FieldInfo;

/// A fault (or remark) in a content file: file, 1-based line (0 when none) and what is wrong.
struct LoadFault {
    std::string file;
    int line = 0;
    std::string message;
    std::string text() const;
};

struct ComponentDesc {
    const TypeInfo* info = nullptr;
    bool enabled = true;
    std::vector<std::pair<const FieldInfo*, Value>> fields;
    int line = 0;
};

struct ObjectDesc {
    std::string name, id, tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0}, rotation{0}, scale{1};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    int line = 0;
};

struct MaterialDesc {
    std::string id;
    std::string shader = "standard";
    Color color{1, 1, 1, 1};
    std::string texture;
    int line = 0;
};

struct SceneDesc {
    std::string name;
    std::string file; // path as reported in errors
    std::vector<ObjectDesc> objects;
    std::vector<ObjectDesc> templates;
    std::vector<MaterialDesc> materials;
};

struct ProjectDesc {
    std::string dir;
    std::string title = "Wayfinder";
    std::vector<std::string> scenes; // the build list
    double fixedTimestep = 0.02;
    bool queriesHitTriggers = true;
    /// A press on a UI element that takes the pointer does not also tap the world behind it.
    bool uiTakesTaps = false;
    /// The most live objects a scene may hold; an instance beyond it is not made.
    int maxObjects = 1000000;
    int screenWidth = 1280, screenHeight = 720;
    std::map<std::string, SceneDesc> sceneDescs;
    /// Remarks on the content that are not faults; `check` prints them as warnings.
    std::vector<LoadFault> notes;

    int buildIndexOf(const std::string& name) const;
};

} // namespace wf
