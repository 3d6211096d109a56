// Cameras and the conversions between screen and world.
//
// Screen points are pixels from the bottom-left corner (+y up) of the screen: the
// project's `screen` size headless, the window's size when playing. A perspective camera
// looks along its +Z axis with a vertical field of view in degrees.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"

namespace wf {

class Camera : public Component {
    WF_COMPONENT(Camera)
  public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.45f, 0.62f, 0.80f, 1};
    /// Drawn into a corner viewport on top of the main view (a minimap).
    bool overlay = false;

    /// The first active camera tagged "MainCamera", or null.
    static Camera* main();

    /// The ray from the camera through a screen point (z of the point ignored).
    Ray screenPointToRay(const Vec2& screen) const;
    /// Screen x, y in pixels; z is the depth along the camera's forward axis.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    /// The world point at screen x, y and depth z in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screen) const;

    Mat4 view() const;
    Mat4 projection(float aspect) const;
};

/// The part of a screen that nothing hides, as its bottom-left corner and its size.
struct SafeArea {
    Vec2 origin{0};
    Vec2 size{0};
};

/// The screen a game draws to, one per engine: its size now (the window's when playing; 0
/// while it is the reference) and the size its UI is laid out for (the project's `screen`).
struct Screen {
    Vec2 size{0, 0};
    Vec2 reference{1280, 720};
    /// Pixels at the left, bottom, right and top edges that a notch or rounded corners may
    /// hide; anchored UI keeps inside them. None headless.
    glm::vec4 safeInsets{0};
    /// The display's pixels per inch, 0 when the platform does not say.
    float dpi = 0;
    /// How many UI rectangles of the running game are anchored (RectAnchor keeps count):
    /// with none, the layout looks no further than the letterbox.
    int anchored = 0;

    /// Of a resolved screen (currentScreen): the area inside the insets (the whole screen
    /// when they would leave nothing).
    SafeArea safeArea() const;
    /// Screen pixels per density-independent pixel (dp: a pixel of a 160-dpi screen).
    /// Without a known density the screen is taken for a phone's, whose shorter side is
    /// 360 dp (the narrowest common phone): a layout whose targets pass there passes on
    /// every phone.
    float pixelsPerDp() const;
};

/// The running game's screen, its size resolved (never 0).
Screen currentScreen();
/// The running game's screen size in pixels.
Vec2 screenSize();
/// The size the running game's UI is laid out for.
Vec2 referenceScreenSize();
/// Sets the running game's screen size (0 by 0: back to the reference size).
void setScreenSize(Vec2 size);

/// The running game's safe area and density (Screen::safeArea, Screen::pixelsPerDp).
SafeArea screenSafeArea();
/// Sets the running game's safe insets (left, bottom, right, top) and display density.
void setScreenSafeInsets(glm::vec4 insets);
void setScreenDpi(float dpi);
float pixelsPerDp();

/// Registers the render service's component types.
void registerRenderTypes(Registry& reg);

} // namespace wf
