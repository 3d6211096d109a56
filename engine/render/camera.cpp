#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wf {

namespace {
Vec2 gScreen{0, 0};
}

Vec2 screenSize() {
    if (gScreen.x > 0) return gScreen;
    if (Engine::hasCurrent()) {
        auto& p = Engine::current().project();
        return {static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)};
    }
    return {1280, 720};
}
void setScreenSize(Vec2 s) {
    gScreen = s;
}

Camera* Camera::main() {
    if (!Engine::hasCurrent() || !Engine::current().hasScene()) return nullptr;
    for (GameObject* o : Engine::current().scene().withTag("MainCamera")) {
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

Mat4 Camera::projection(float aspect) const {
    return glm::perspectiveLH_ZO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(const Vec2& s) const {
    Vec2 size = screenSize();
    float aspect = size.x / size.y;
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float nx = (s.x / size.x) * 2.0f - 1.0f;
    float ny = (s.y / size.y) * 2.0f - 1.0f;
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
    if (std::abs(z) < 1e-6f) z = 1e-6f;
    float nx = local.x / (z * tanHalf * aspect);
    float ny = local.y / (z * tanHalf);
    return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y, local.z};
}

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

} // namespace wf
