// Switches one shared material between the shader it had at start and a highlight shader.
// The material itself changes, so every object drawn with it changes too.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace wf {

class MaterialController : public Component {
    WF_COMPONENT(MaterialController)
  public:
    MaterialRef materialToHighlight;
    ShaderName highlightShader;

    /// Records the material's shader as the one to restore.
    void start() override;
    /// Highlight on, or the recorded shader back.
    void ToggleHighlight();

  private:
    ShaderName originalShader;
    bool isHighlighted = false;
};

} // namespace wf
