// UI elements: screen rectangles with images, text and buttons.
//
// A UI object's transform position is its rectangle's centre in screen pixels and its
// RectTransform.size the rectangle's width and height. Pointer press, release and drag go
// to the topmost active UI element under the pointer (the last in the engine's order),
// else to the scene object whose collider the main camera's ray meets. A button runs its
// onClick bindings in order when the pointer is released over it while interactable.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <vector>

namespace wf {

class SceneGraph;

/// A rectangle on the actual screen, in pixels.
struct ScreenRect {
    Vec2 centre{0};
    Vec2 size{0};
};

/// UI positions and sizes are laid out on the project's reference screen (its `screen`
/// size), which is fitted into the actual screen (the window) whole and centred, keeping
/// its shape: every point and size scales by the same factor, so a layout never comes
/// apart. The mapping is the identity while the screen is the reference size, as in
/// headless runs.
Vec2 uiToScreen(Vec2 layoutPoint);
float uiSizeScale();

class RectTransform : public Component {
    WF_COMPONENT(RectTransform)
  public:
    Vec2 size{100, 100};
    bool contains(const Vec2& screenPoint) const;
    /// Where the rectangle lies on the actual screen (object scale and UI stretch applied).
    ScreenRect screenRect() const;
};

class Image : public Component {
    WF_COMPONENT(Image)
  public:
    Color color{1, 1, 1, 1};
    /// Optional picture (a project-relative path) drawn tinted by color.
    std::string sprite;
};

class Text : public Component {
    WF_COMPONENT(Text)
  public:
    std::string text;
    int fontSize = 14;
    Color color{0.1f, 0.1f, 0.1f, 1};
    /// left, center or right
    std::string alignment = "center";
};

class Button : public Component {
    WF_COMPONENT(Button)
  public:
    bool interactable = true;
    Bindings onClick;
    /// Runs onClick when interactable.
    void click();
    bool hovered = false, pressed = false; // for drawing
};

/// Routes the pointer (mouse, first touch, or script presses) to UI elements and to
/// scene objects' colliders.
class PointerDispatch {
  public:
    /// Mouse state of this frame: press, drag and release.
    void processMouse();
    /// A press or release on an object, at its screen centre.
    void press(GameObject* o);
    void release(GameObject* o);
    /// The UI element or scene object under a screen point, or null.
    GameObject* pick(const Vec2& screen) const;
    /// The UI element under a screen point, or null.
    GameObject* pickUi(const Vec2& screen) const;
    /// Screen centre of an object: its rectangle for UI, its projection otherwise.
    Vec2 screenCentre(GameObject* o) const;
    /// The button under the mouse (UI only: hovering shows on buttons alone).
    GameObject* hovered() const { return hovered_.get(); }
    /// Continues the drag of a pressed object once per frame.
    void dragPressed();

  private:
    /// The scene's UI elements that draw or react, topmost first; rebuilt only when the
    /// scene's object list changes, since the pick runs every frame.
    struct Target {
        GameObject* object;
        RectTransform* rect;
    };
    mutable const SceneGraph* targetsScene_ = nullptr;
    mutable unsigned long long targetsStamp_ = 0;
    mutable std::vector<Target> targets_;

    Ref<GameObject> pressed_;
    Ref<GameObject> hovered_;
    Vec2 pressPos_{0};
    int pressFrame_ = -1;
    Ref<GameObject> lastTapObj_;
    double lastTapTime_ = -10;
    void deliver(GameObject* o, void (Component::*hook)());
    void beginPress(GameObject* o, Vec2 p);
    void finishPress(GameObject* o, bool over, Vec2 p);
};

/// Registers the ui service's component types.
void registerUiTypes(Registry& reg);

} // namespace wf
