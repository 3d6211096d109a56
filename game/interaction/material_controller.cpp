/*
 * Swaps a material's shader by name and keeps a flag for which one is in use. start() must run
 * before the first toggle, because the name it records is what the second toggle writes back.
 */
#include "game/interaction/material_controller.h"

#include "engine/render/material.h"

namespace wf {

void MaterialController::reflect(TypeBuilder<MaterialController>& t) {
    t.module("engine")
        .summary("switches a material between its own and a highlight shader")
        .setting("materialToHighlight", &MaterialController::materialToHighlight)
        .setting("highlightShader", &MaterialController::highlightShader)
        .state("originalShader", &MaterialController::originalShader)
        .state("isHighlighted", &MaterialController::isHighlighted)
        .op("ToggleHighlight", &MaterialController::ToggleHighlight);
}

void MaterialController::start() {
    if (!materialToHighlight) return;
    originalShader.name = materialToHighlight->shader;
}

void MaterialController::ToggleHighlight() {
    if (!materialToHighlight) return;
    if (!isHighlighted) {
        // With no highlight shader set, material and flag both stay unchanged, so a later call
        // tries the highlight again.
        if (highlightShader.name.empty()) return;
        materialToHighlight->shader = highlightShader.name;
        isHighlighted = true;
    } else {
        materialToHighlight->shader = originalShader.name;
        isHighlighted = false;
    }
}

} // namespace wf
