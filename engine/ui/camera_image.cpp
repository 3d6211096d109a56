/*
 * Exposes the component's one field, the camera to show, as a setting for reflection.
 */
#include "engine/ui/camera_image.h"

namespace wf {

void CameraImage::reflect(TypeBuilder<CameraImage>& t) {
    t.module("engine")
        .summary("a UI rectangle that shows a camera's view (a minimap)")
        .setting("camera", &CameraImage::camera);
}

} // namespace wf
