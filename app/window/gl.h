// OpenGL's declarations: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL 2) in the
// browser. The drawing code uses only what both have.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace wf::play {

/// The lines every shader starts with: its language (GLSL 3.30 core, or GLSL ES 3.00 with the
/// precision ES wants said), so that one set of shaders serves both.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderPrelude = "#version 330 core\n";
#endif

} // namespace wf::play
