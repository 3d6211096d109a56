// Whether two boxes, each turned any way, touch: the separating-axis test.
#pragma once

#include "engine/core/math.h"

namespace wf::detail {

/// Two boxes (world centres, rotations and half sizes) touch when no axis parts them by
/// more than rounding: boxes that only meet at a face, an edge or a corner touch.
bool boxesTouch(const Vec3& pa, const Quat& ra, const Vec3& ha, const Vec3& pb, const Quat& rb,
                const Vec3& hb);

} // namespace wf::detail
