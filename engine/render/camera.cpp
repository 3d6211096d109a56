/*
 * Resolves the running game's screen, converts between screen pixels and world space, and manages
 * a renderer's own material. The free screen functions read or change the Screen held by the
 * current Context; the setters do nothing without one. Camera's conversions combine screenSize()
 * with the object's position and rotation, so their results follow a window resize at once. The
 * reflect functions and registerRenderTypes describe and register the component types.
 */
#include "engine/render/camera.h"

#include "engine/render/fog.h"

#include "engine/core/context.h"
#include "engine/core/graph.h"
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace wf {

// Works on a copy, so a stored size of 0 stays 0 and keeps following the reference size. Without a
// context or Screen, both sizes are the default 1280 by 720. The negated comparison also replaces
// a NaN width.
Screen currentScreen() {
    Context* c = Context::currentOrNull();
    const Screen* s = c ? c->find<Screen>() : nullptr;
    if (!s) return {Screen{}.reference, Screen{}.reference};
    Screen r = *s;
    if (!(r.size.x > 0)) r.size = r.reference;
    return r;
}

Vec2 screenSize() {
    return currentScreen().size;
}
Vec2 referenceScreenSize() {
    return currentScreen().reference;
}
void setScreenSize(Vec2 size) {
    if (Context* c = Context::currentOrNull())
        if (Screen* s = c->find<Screen>()) s->size = size;
}

SafeArea Screen::safeArea() const {
    const glm::vec4& in = safeInsets;
    // Insets that would leave nothing are the platform's mistake: the whole screen it is.
    if (in.x + in.z >= size.x || in.y + in.w >= size.y) return {Vec2(0), size};
    // With size 1280 by 720 and insets 40, 20, 40, 0, the origin is (40, 20) and the size 1200 by
    // 700.
    return {Vec2(in.x, in.y), size - Vec2(in.x + in.z, in.y + in.w)};
}

// A 320 dpi display gives 2; with dpi 0, a 1280 by 720 screen gives 720 / 360, also 2.
float Screen::pixelsPerDp() const {
    if (dpi > 0) return dpi / 160.0f;
    return std::min(size.x, size.y) / 360.0f;
}

SafeArea screenSafeArea() {
    return currentScreen().safeArea();
}

float pixelsPerDp() {
    return currentScreen().pixelsPerDp();
}

// Negative insets become 0, so they cannot push the safe area past the screen's edges.
void setScreenSafeInsets(glm::vec4 insets) {
    if (Context* c = Context::currentOrNull())
        if (Screen* s = c->find<Screen>()) s->safeInsets = glm::max(insets, glm::vec4(0));
}

void setScreenDpi(float dpi) {
    if (Context* c = Context::currentOrNull())
        if (Screen* s = c->find<Screen>()) s->dpi = dpi > 0 ? dpi : 0;
}

// Passes over tagged objects that are inactive or whose camera is missing or disabled, so callers
// must handle null even when the tag is in use.
Camera* Camera::main() {
    Context* c = Context::currentOrNull();
    SceneGraph* g = c ? c->graph() : nullptr;
    if (!g) return nullptr;
    for (GameObject* o : g->withTag("MainCamera")) {
        if (!o->activeInHierarchy()) continue;
        if (auto* c = o->getComponent<Camera>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

Mat4 Camera::view() const {
    const Transform& t = transform();
    Vec3 p = t.position();
    return glm::lookAtLH(p, p + t.forward(), t.up());
}

// Left-handed, with depth running from 0 at the near plane to 1 at the far plane. Needs a nonzero
// aspect and 0 < near < far.
Mat4 Camera::projection(float aspect) const {
    return glm::perspectiveLH_ZO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(const Vec2& s) const {
    Vec2 size = screenSize();
    float aspect = size.x / size.y;
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float nx = (s.x / size.x) * 2.0f - 1.0f;
    float ny = (s.y / size.y) * 2.0f - 1.0f;
    // At 1280 by 720 and 60 degrees, the middle of the right edge gives nx 1, ny 0 and a local
    // direction of about (1.03, 0, 1).
    Vec3 local(nx * tanHalf * aspect, ny * tanHalf, 1.0f);
    const Transform& t = transform();
    Ray r;
    r.origin = t.position();
    r.direction = glm::normalize(t.rotation() * local);
    return r;
}

Vec3 Camera::worldToScreenPoint(const Vec3& w) const {
    const Transform& t = transform();
    Vec3 local = glm::inverse(t.rotation()) * (w - t.position());
    Vec2 size = screenSize();
    float aspect = size.x / size.y;
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float z = local.z;
    // Keeps the divisions below finite for a point level with the camera; the returned depth is
    // still the unchanged local.z. Behind the camera z is negative and x and y come out mirrored,
    // so check its sign before using them.
    if (std::abs(z) < 1e-6f) z = 1e-6f;
    float nx = local.x / (z * tanHalf * aspect);
    float ny = local.y / (z * tanHalf);
    return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y, local.z};
}

// Depth is measured along the forward axis, not along the ray; at depth 0 every screen point gives
// the camera's position.
Vec3 Camera::screenToWorldPoint(const Vec3& s) const {
    Vec2 size = screenSize();
    float aspect = size.x / size.y;
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float nx = (s.x / size.x) * 2.0f - 1.0f;
    float ny = (s.y / size.y) * 2.0f - 1.0f;
    Vec3 local(nx * tanHalf * aspect * s.z, ny * tanHalf * s.z, s.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

// The copy is made once, so later edits to the shared material do not reach it. The renderer's
// color is used only when there is no shared material, but its textureOffset always replaces the
// copied one, which keeps currentTextureOffset() the same before and after.
Material& Renderer::material() {
    if (!own_) {
        own_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
        if (!sharedMaterial) {
            own_->id = gameObject().id + " (Instance)";
            own_->color = color;
        } else {
            own_->id = sharedMaterial->id + " (Instance)";
        }
        own_->textureOffset = textureOffset;
    }
    return *own_;
}

const Material* Renderer::drawMaterial() const {
    return own_ ? own_.get() : sharedMaterial.get();
}

void Renderer::awake() {
    // An offset set in the file belongs to the renderer's own copy.
    if (textureOffset != Vec2(0)) material();
}

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.module("engine")
        .summary("a perspective camera; the main one is tagged MainCamera")
        .setting("fieldOfView", &Camera::fieldOfView)
        .setting("nearClipPlane", &Camera::nearClipPlane)
        .setting("farClipPlane", &Camera::farClipPlane)
        .setting("backgroundColor", &Camera::backgroundColor)
        .setting("overlay", &Camera::overlay);
}

void Renderer::reflect(TypeBuilder<Renderer>& t) {
    t.module("engine")
        .summary("draws a mesh with a material")
        .setting("mesh", &Renderer::mesh)
        .setting("material", &Renderer::sharedMaterial)
        .setting("color", &Renderer::color)
        .property("textureOffset", &Renderer::currentTextureOffset, &Renderer::setTextureOffset)
        .property("materialColor", &Renderer::materialColor, &Renderer::setMaterialColor, false);
}

void Fog::reflect(TypeBuilder<Fog>& t) {
    t.module("engine")
        .summary("distance fog for the camera on its object: the far world fades into the sky")
        .setting("start", &Fog::start)
        .nonNegative()
        .setting("end", &Fog::end)
        .nonNegative()
        .setting("height", &Fog::height)
        .nonNegative()
        .setting("color", &Fog::color);
}

// Only the registry is passed, since the reflect functions above set module and summary
// themselves.
void registerRenderTypes(Registry& reg) {
    registerType<Camera>(reg);
    registerType<Fog>(reg);
    registerType<Renderer>(reg);
}

} // namespace wf
