// UI elements: screen rectangles with images, text and buttons.
//
// A UI object's transform position is its rectangle's centre in screen pixels and its
// RectTransform.size the rectangle's width and height, on the reference screen; layout.h
// says how they reach screens of other shapes. Pointer press, release and drag go to the
// topmost active UI element under the pointer (the highest draw layer, then the last in the
// engine's order), else to the scene object whose collider the main camera's ray meets. A
// press on an element that takes no pointer events itself (a picture inside a button or a
// stick) goes to its nearest ancestor that does. A button runs its onClick bindings in
// order when the pointer is released over it while interactable.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <vector>

namespace wf {

class SceneGraph;
class TouchStick;

/// A rectangle on the actual screen, in pixels.
struct ScreenRect {
    Vec2 centre{0};
    Vec2 size{0};
    /// Screen pixels per reference pixel here (text sizes and stick radii scale by it).
    float scale = 1;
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
    /// The project's `uiTakesTaps`: a press on a UI element does not also tap the world.
    bool uiTakesTaps = false;
    /// Limits the pointer to one object's subtree (a pause menu), or lifts the limit (null).
    /// A press held outside it is let go at once; the world takes no presses meanwhile.
    void setScope(GameObject* root);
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
        const TouchStick* stick; // answers in its circle only
        int layer;
    };
    mutable const SceneGraph* targetsScene_ = nullptr;
    mutable unsigned long long targetsStamp_ = 0;
    mutable std::vector<Target> targets_;

    Ref<GameObject> pressed_;
    Ref<GameObject> hovered_;
    Ref<GameObject> scope_;
    bool scoped_ = false;
    Vec2 pressPos_{0};
    int pressFrame_ = -1;
    Ref<GameObject> lastTapObj_;
    double lastTapTime_ = -10;
    bool inScope(GameObject* o) const;
    void deliver(GameObject* o, void (Component::*hook)());
    void beginPress(GameObject* o, Vec2 p);
    void finishPress(GameObject* o, bool over, Vec2 p);
};

namespace ui {
/// Whether a tap at this screen point belongs to the UI and not to the world: the project
/// lets the UI take its taps and a UI element that takes the pointer lies there.
bool takesTap(Vec2 screenPoint);
} // namespace ui

/// Registers the ui service's component types.
void registerUiTypes(Registry& reg);

} // namespace wf
