// Scene management: loads take effect at the end of the frame; the last request wins.
#pragma once

#include <string>

namespace wf {

class Scene;

/// What the engine offers for scene loads (it implements this; the facade below reaches it).
class SceneFlow {
  public:
    virtual ~SceneFlow() = default;
    /// An unknown name or index logs a warning and loads nothing.
    virtual void requestLoad(const std::string& name) = 0;
    virtual void requestLoad(int buildIndex) = 0;
    /// The active scene, or null between scenes.
    virtual const Scene* activeScene() const = 0;
};

namespace scenes {
void load(const std::string& name);
void load(int buildIndex);
int activeBuildIndex();
std::string activeName();
} // namespace scenes

} // namespace wf
