// How UI rectangles find their place on screens of every shape, what clips them, and which
// draws above which.
//
// A UI object's position and RectTransform.size are its rectangle on the reference screen
// (the project's `screen`). Without an anchor the whole reference screen is fitted into the
// actual one, whole and centred (a letterbox). With a RectAnchor the rectangle keeps its
// place relative to anchor lines of its frame instead: the safe area of the screen for a
// rectangle with no UI ancestor, else the rectangle of its nearest UI ancestor. An anchor is
// a point (min == max: a corner, an edge's middle, the centre) or a span (min < max on an
// axis: the rectangle stretches between two lines). On each axis the distances from the
// anchor lines to the rectangle's edges, and the size of a point-anchored rectangle, scale
// with the screen's shorter side, so text and buttons keep their physical size. A rectangle
// without an anchor of its own under an anchored ancestor follows that ancestor like a
// centre anchor. On the reference screen with no insets every rectangle lies exactly where
// its file puts it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui.h"

#include <optional>
#include <vector>

namespace wf {

class SceneGraph;

class RectAnchor : public Component {
    WF_COMPONENT(RectAnchor)
  public:
    void awake() override;
    void onDestroy() override;

    /// Anchor lines as fractions of the frame, from its bottom-left corner: (0, 1) and
    /// (0, 1) is the top-left corner, (0, 0) and (1, 0) the bottom edge across.
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};
    /// A rectangle with no UI ancestor keeps inside the screen's safe area; false lays it
    /// out on the whole screen (a backdrop that should reach the edges).
    bool safeArea = true;
};

/// Clips the UI element's descendants to its rectangle, both their drawing and the pointer
/// (a bar that slides out of its frame disappears at the frame's edge).
class RectMask : public Component {
    WF_COMPONENT(RectMask)
};

/// Puts a UI element and its descendants in a draw layer: higher layers draw above lower
/// ones and take the pointer first; within a layer the engine's order holds. Elements
/// without one are in layer 0.
class UiLayer : public Component {
    WF_COMPONENT(UiLayer)
  public:
    int order = 0;
};

struct Screen;

namespace ui {

/// The whole reference screen fitted into a screen: its scale and the offset of its corner.
struct Letterbox {
    float k;
    Vec2 offset;
};
Letterbox letterbox(const Screen& screen);

/// Where a UI rectangle lies on the actual screen (RectTransform::screenRect).
ScreenRect layout(const RectTransform& rect);
/// The factor by which anchored rectangles scale: the screen's shorter side over the
/// reference screen's.
float anchoredScale(const Screen& screen);
/// The rectangle the element is clipped to (its masking ancestors' rectangles, intersected),
/// or none.
std::optional<ScreenRect> clipOf(const GameObject& o);
/// The element's draw layer (its nearest UiLayer's order, or 0).
int layerOf(const GameObject& o);
/// The scene's UI objects (those with a RectTransform) in draw order: by layer, then in the
/// engine's order.
std::vector<GameObject*> drawOrder(const SceneGraph& graph);

} // namespace ui

/// Registers the layout components.
void registerLayoutTypes(Registry& reg);

} // namespace wf
