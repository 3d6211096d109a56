// Renderer: what the window draws for an object. Headless runs keep it as data.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"

namespace wf {

class Renderer : public Component {
    WF_COMPONENT(Renderer)
  public:
    /// cube, sphere, capsule, cylinder, plane, or a glTF model file of the project.
    std::string mesh = "cube";
    /// The shared material; changing it changes every renderer that uses it.
    MaterialRef sharedMaterial;
    Color color{1, 1, 1, 1};
    Vec2 textureOffset{0};

    /// The renderer's own copy of its material, made on first use (from the shared
    /// material and this renderer's colour and offset). Scrolling a texture or tinting one
    /// object goes through it.
    Material& material();
    /// What to draw with: the own copy if one was made, else the shared material.
    const Material* drawMaterial() const;
    /// The texture offset in effect: the own copy's once one was made, else `textureOffset`.
    /// This is what files set and the dump shows, so scrolling through material() is seen.
    Vec2 currentTextureOffset() const { return own_ ? own_->textureOffset : textureOffset; }
    void setTextureOffset(const Vec2& offset) {
        textureOffset = offset;
        if (own_) own_->textureOffset = offset;
    }

    /// The colour of the material it draws with (the own copy's once one was made): what
    /// tinting through material() changes, shown in the dump.
    Color materialColor() const {
        const Material* m = drawMaterial();
        return m ? m->color : color;
    }
    void setMaterialColor(const Color& c) { material().color = c; }

    void awake() override;

  private:
    std::shared_ptr<Material> own_;
};

} // namespace wf
