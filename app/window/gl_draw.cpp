#include "app/window/gl_draw.h"

#include "app/window/gl.h"
#include "app/window/meshes.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/camera_image.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <tuple>

namespace wf::play {

using assets::ImageData;
using assets::MeshData;
using assets::ModelData;
using assets::ModelPart;
using assets::Vertex;

namespace {

// The shaders are written once, in what GLSL 3.30 and GLSL ES 3.00 share; kShaderPrelude
// (gl.h) puts the version line in front.
// The 3D shaders come in variants (kVariants), set apart by the lines in front of them:
// TEXTURED, MODE (0 lit, 1 unlit, 2 highlight) and FOG. A software renderer runs both sides
// of a branch on a uniform for every pixel, so what a batch does not need is left out of
// its program. Diffuse light is worked out per vertex, for the front and the back face: it
// is the same across a flat face and close to it across a smooth one.
const char* kVertex3d = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// One instance per object: its transform, colour, texture offset and normal matrix.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec2 iOffset;
layout(location = 9) in vec3 iNormal0;
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec4 vColor;
out vec2 vLight; // the light on the front face, on the back face
void main() {
    vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    float d = dot(normalize(vNormal), -uLightDir);
    vLight = vec2(0.4) + vec2(0.6) * max(vec2(d, -d), 0.0);
    // Offsets count upward in the picture; t counts downward.
    vUv = aUv + vec2(iOffset.x, -iOffset.y);
    vColor = iColor;
    gl_Position = uViewProj * w;
}
)";

const char* kFragment3d = R"(in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vColor;
in vec2 vLight;
uniform sampler2D uTex;
uniform vec3 uEye;
uniform vec4 uFog; // start, 1 / (end - start), 1 / height (0: no height limit)
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTex, vUv);
#endif
#if MODE != 1
    c.rgb *= gl_FrontFacing ? vLight.x : vLight.y;
#endif
#if MODE == 2
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float rim = 1.0 - max(dot(n, normalize(uEye - vWorld)), 0.0);
    c.rgb += vec3(1.0, 0.85, 0.3) * (0.25 + 0.75 * rim * rim);
#endif
#ifdef FOG
    float f = clamp((length(vWorld - uEye) - uFog.x) * uFog.y, 0.0, 1.0);
    f *= clamp(1.0 - vWorld.y * uFog.z, 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f * f * (3.0 - 2.0 * f));
#endif
    fragColor = c;
}
)";

// The UI: rectangles in pixels from the bottom-left, many to a draw call, each with its own
// colour and, where it has a picture, the part of the bound texture it shows.
const char* kVertex2d = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
flat out float vTextured;
void main() {
    vUv = aUv;
    vColor = aColor;
    vTextured = aTextured;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment2d = R"(in vec2 vUv;
flat in vec4 vColor;
flat in float vTextured;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vTextured > 0.5) c *= texture(uTex, vUv);
    fragColor = c;
}
)";

// The labels' shared texture. A label larger than it gets a texture of its own.
constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024;
// Texels round each label that repeat its edge (linear filtering reads one texel beyond).
constexpr int kAtlasPad = 1;

unsigned compile(GLenum kind, const char* src, const std::string& defines, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* parts[] = {kShaderPrelude, defines.c_str(), src};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned link(const char* vs, const char* fs, std::string& error, const std::string& defines = "") {
    GLuint v = compile(GL_VERTEX_SHADER, vs, defines, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, defines, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLint loc(unsigned prog, const char* name) {
    return glGetUniformLocation(prog, name);
}

/// The sphere around a mesh's box: loose but cheap.
void bound(const MeshData& m, Vec3& centre, float& radius) {
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    centre = m.vertices.empty() ? Vec3(0) : (lo + hi) * 0.5f;
    radius = m.vertices.empty() ? 0 : glm::length(hi - lo) * 0.5f;
}

/// Whether a sphere lies at least partly inside the view volume of `viewProj` (GL clip space).
bool visible(const Mat4& viewProj, const Vec3& c, float r) {
    glm::mat4 t = glm::transpose(viewProj);
    const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                 t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const glm::vec4& p : planes) {
        float len = glm::length(Vec3(p));
        if (len > 0 && (glm::dot(Vec3(p), c) + p.w) / len < -r) return false;
    }
    return true;
}

void upload(const MeshData& m, unsigned& vao, unsigned& vbo, unsigned& ebo) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)),
                 m.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
}

/// Whether a picture has a pixel that is not fully opaque.
bool seeThrough(const ImageData& img) {
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] != 255) return true;
    return false;
}

unsigned uploadTexture(const ImageData& img, bool repeat, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        // Made here rather than by glGenerateMipmap, which a software renderer runs as draws
        // of its own, compiling shaders for them first: about 0.1 s for a level's first
        // pictures on llvmpipe, against well under a millisecond for this.
        int level = 0;
        for (ImageData m = img; m.width > 1 || m.height > 1;) {
            m = assets::halved(m);
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, m.width, m.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         m.rgba.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

/// 0 lit, 1 unlit, 2 highlight, by the material's shader name.
int shaderMode(const std::string& shader) {
    std::string s = shader;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s.find("unlit") != std::string::npos) return 1;
    if (s.find("highlight") != std::string::npos || s.find("outline") != std::string::npos) return 2;
    return 0;
}

/// What a renderer draws with: its material's colour times its own colour. A copy made
/// without a shared material already carries the renderer's colour.
Color drawColor(const Renderer& r) {
    const Material* m = r.drawMaterial();
    if (!r.sharedMaterial) return m ? m->color : r.color;
    return m->color * r.color;
}

const Vec3 kSun = glm::normalize(quatFromEuler(Vec3(50, -30, 0)) * kForward);

// How long after a change of the window's size frames are still drawn off screen: a window
// system may go on resizing the window's own buffer for a few frames (half a second at 60 Hz).
constexpr int kSettleFrames = 30;

} // namespace

GlDraw::GlDraw(assets::AssetStore& assets, Fonts& fonts, Target target)
    : assets_(assets), fonts_(fonts), atlas_(kAtlasWidth, kAtlasHeight), where_(target) {}

GlDraw::~GlDraw() {
    auto drop = [](GpuMesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
    };
    for (auto& [n, m] : primitives_)
        drop(m);
    for (auto& [n, parts] : models_)
        if (parts)
            for (auto& p : *parts)
                drop(p.mesh);
    for (auto& [n, t] : textures_)
        if (t) glDeleteTextures(1, &t);
    for (auto& [k, t] : texts_)
        if (t.texture) glDeleteTextures(1, &t.texture);
    if (atlasTex_) glDeleteTextures(1, &atlasTex_);
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
    if (instVbo_) glDeleteBuffers(1, &instVbo_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    for (unsigned p : prog3d_)
        if (p) glDeleteProgram(p);
    if (prog2d_) glDeleteProgram(prog2d_);
}

bool GlDraw::init(std::string& error) {
    for (int v = 0; v < kVariants; ++v) {
        std::string defines = "#define MODE " + std::to_string(v / 4 % 3) + "\n";
        if (v & 2) defines += "#define TEXTURED\n";
        if (v & 1) defines += "#define FOG\n";
        prog3d_[v] = link(kVertex3d, kFragment3d, error, defines);
        if (!prog3d_[v]) return false;
        // What no camera changes is set once.
        glUseProgram(prog3d_[v]);
        glUniform3fv(loc(prog3d_[v], "uLightDir"), 1, glm::value_ptr(kSun));
        glUniform1i(loc(prog3d_[v], "uTex"), 0);
    }
    prog2d_ = link(kVertex2d, kFragment2d, error);
    if (!prog2d_) return false;
    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    auto attr = [](GLuint index, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offset));
    };
    attr(0, 2, offsetof(UiVertex, pos));
    attr(1, 2, offsetof(UiVertex, uv));
    attr(2, 4, offsetof(UiVertex, color));
    attr(3, 1, offsetof(UiVertex, textured));
    glBindVertexArray(0);
    // Left undefined: a label writes every texel that drawing it can read (its border too).
    glGenTextures(1, &atlasTex_);
    glBindTexture(GL_TEXTURE_2D, atlasTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasWidth, kAtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return true;
}

void GlDraw::uploadProject(const ProjectDesc& project) {
    for (std::string_view shape : kPrimitiveMeshes)
        for (int segments : kRoundCuts)
            primitive(std::string(shape), segments);
    for (const AssetUse& use : collectAssets(project)) {
        switch (use.kind) {
        case AssetUse::Kind::Model:
            model(use.path);
            break;
        case AssetUse::Kind::Texture: // as materials draw them
            texture(use.path, true);
            break;
        case AssetUse::Kind::Sprite: // as UI images draw them
            texture(use.path, false);
            break;
        case AssetUse::Kind::Clip:
            break;
        }
    }
}

const GlDraw::GpuMesh& GlDraw::primitive(const std::string& name, int segments) {
    if (!isRoundMesh(name)) segments = kRoundSegments;
    auto it = primitives_.find({name, segments});
    if (it != primitives_.end()) return it->second;
    MeshData m = primitiveMesh(name, segments);
    GpuMesh g;
    upload(m, g.vao, g.vbo, g.ebo);
    g.count = static_cast<int>(m.indices.size());
    bound(m, g.centre, g.radius);
    return primitives_[{name, segments}] = g;
}

const std::vector<GlDraw::GpuPart>* GlDraw::model(const std::string& path) {
    auto it = models_.find(path);
    if (it != models_.end()) return it->second.get();
    std::unique_ptr<std::vector<GpuPart>> parts;
    if (const ModelData* md = assets_.model(path)) {
        parts = std::make_unique<std::vector<GpuPart>>();
        std::vector<unsigned> images;
        for (const ImageData& img : md->images) {
            images.push_back(img.width > 0 ? uploadTexture(img, true, true) : 0);
            if (images.back() && seeThrough(img)) seeThrough_.insert(images.back());
        }
        for (const ModelPart& mp : md->parts) {
            GpuPart gp;
            upload(mp.mesh, gp.mesh.vao, gp.mesh.vbo, gp.mesh.ebo);
            gp.mesh.count = static_cast<int>(mp.mesh.indices.size());
            bound(mp.mesh, gp.mesh.centre, gp.mesh.radius);
            gp.color = mp.baseColor;
            gp.texture = mp.image >= 0 ? images[mp.image] : 0;
            gp.doubleSided = mp.doubleSided;
            parts->push_back(gp);
        }
        // The model's pictures live with the texture cache, which frees them.
        for (std::size_t i = 0; i < images.size(); ++i)
            textures_[path + "#" + std::to_string(i)] = images[i];
    }
    return (models_[path] = std::move(parts)).get();
}

unsigned GlDraw::texture(const std::string& path, bool repeat) {
    if (path.empty()) return 0;
    std::string key = path + (repeat ? "" : "#clamp");
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    const ImageData* img = assets_.image(path);
    unsigned t = img ? uploadTexture(*img, repeat, repeat) : 0;
    if (t && seeThrough(*img)) seeThrough_.insert(t);
    textures_[key] = t;
    return t;
}

glm::ivec4 GlDraw::overlayViewport(int i, Vec2 layout) {
    // Laid out like the UI, on the reference screen, so it keeps its place among the UI's
    // elements whatever the window's shape.
    float side = std::round(std::min(layout.x, layout.y) * 0.3f);
    float margin = std::max(4.0f, std::round(std::min(layout.x, layout.y) * 0.02f));
    Vec2 bottomLeft =
        uiToScreen({layout.x - side - margin, layout.y - (side + margin) * static_cast<float>(i + 1)});
    int s = static_cast<int>(std::round(side * uiSizeScale()));
    return {static_cast<int>(std::round(bottomLeft.x)), static_cast<int>(std::round(bottomLeft.y)), s, s};
}

namespace {
/// The camera's fog, if it has one switched on.
const Fog* fogOf(const Camera& cam) {
    const Fog* fog = cam.gameObject().getComponent<Fog>();
    return fog && fog->enabled() ? fog : nullptr;
}
} // namespace

void GlDraw::setFog(const Camera& cam, unsigned prog) {
    const Fog* fog = fogOf(cam);
    const bool on = fog != nullptr;
    glm::vec4 range(0);
    if (on)
        range = glm::vec4(fog->start, 1.0f / std::max(fog->end - fog->start, 0.001f),
                          fog->height > 0 ? 1.0f / fog->height : 0.0f, 0);
    Color c = on && fog->color.a > 0 ? fog->color : cam.backgroundColor;
    glUniform4fv(loc(prog, "uFog"), 1, glm::value_ptr(range));
    glUniform3f(loc(prog, "uFogColor"), c.r, c.g, c.b);
}

void GlDraw::drawScene(Camera& cam, glm::ivec4 vp) {
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // A clear of the whole picture goes unclipped: a browser then merges it with the clear it
    // makes of the canvas each frame anyway, where a clipped one is a second full-screen pass.
    if (vp == glm::ivec4(0, 0, target_.x, target_.y)) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.z, vp.w);
    }
    const Color& bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    float aspect = vp.w > 0 ? static_cast<float>(vp.z) / static_cast<float>(vp.w) : 1.0f;
    // GL's clip depth runs -1..1, so the projection is the NO form of the camera's.
    Mat4 proj = glm::perspectiveLH_NO(glm::radians(std::clamp(cam.fieldOfView, 0.01f, 179.0f)), aspect,
                                      std::max(cam.nearClipPlane, 1e-4f),
                                      std::max(cam.farClipPlane, cam.nearClipPlane + 1e-3f));
    Mat4 viewProj = proj * cam.view();
    Vec3 eye = cam.transform().position();
    // Pixels a unit long covers at distance 1 straight ahead.
    const float pixelsPerUnit = proj[1][1] * static_cast<float>(vp.w) * 0.5f;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const bool fog = fogOf(cam) != nullptr;
    glActiveTexture(GL_TEXTURE0);

    struct Item {
        Mat4 model;
        const GpuMesh* mesh;
        Color color;
        unsigned tex;
        Vec2 offset;
        int mode;
        bool doubleSided;
        float depth;
        float size; // radius of the bounding sphere
    };
    std::vector<Item> opaque, blended;
    for (auto& o : Engine::running()->scene().objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        auto* r = o->getComponent<Renderer>();
        if (!r || !r->enabled() || o->getComponent<RectTransform>()) continue;
        const Material* mat = r->drawMaterial();
        Color color = drawColor(*r);
        int mode = mat ? shaderMode(mat->shader) : 0;
        unsigned tex = mat ? texture(mat->texture, true) : 0;
        Vec2 offset = r->currentTextureOffset();
        Mat4 m = o->transform().localToWorld();
        float depth = glm::dot(Vec3(m[3]) - eye, cam.transform().forward());
        float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        auto add = [&](const GpuMesh* mesh, Color c, unsigned t, bool twoSided) {
            // What the camera cannot see costs a software renderer as much as what it can.
            if (!visible(viewProj, Vec3(m * glm::vec4(mesh->centre, 1)), mesh->radius * scale)) return;
            Item it{m, mesh, c, t, offset, mode, twoSided, depth, mesh->radius * scale};
            (c.a < 0.999f ? blended : opaque).push_back(it);
        };
        if (isPrimitiveMesh(r->mesh)) {
            add(&primitive(r->mesh, roundSegments(r->mesh, m, depth, pixelsPerUnit)), color, tex, false);
        } else if (const auto* parts = model(r->mesh)) {
            for (const GpuPart& p : *parts)
                add(&p.mesh, p.color * color, tex ? tex : p.texture, p.doubleSided);
        }
    }
    // Opaque things go in batches of one mesh, picture and shader, drawn as instances:
    // a draw call costs a software renderer far more than the triangles in it.
    auto mirrored = [](const Item& it) { return glm::determinant(glm::mat3(it.model)) < 0; };
    auto key = [&](const Item& it) {
        return std::make_tuple(it.mesh, it.tex, it.mode, it.doubleSided, mirrored(it));
    };
    std::stable_sort(opaque.begin(), opaque.end(),
                     [&](const Item& a, const Item& b) { return key(a) < key(b); });
    // See-through things last, the farthest first, one at a time.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    struct Instance {
        Mat4 model;
        Color color;
        Vec2 offset;
        glm::mat3 normal;
    };
    std::vector<Instance> instances;
    instances.reserve(opaque.size() + blended.size());
    for (const std::vector<Item>* list : {&opaque, &blended})
        for (const Item& it : *list)
            instances.push_back(
                {it.model, it.color, it.offset, glm::transpose(glm::inverse(glm::mat3(it.model)))});
    if (!instVbo_) glGenBuffers(1, &instVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);

    // Each GL call is checked again by a browser's WebGL and by the layer beneath it: what a
    // run shares with the run before is not set again.
    struct Bound {
        unsigned prog = 0, tex = ~0u;
        int front = -1, cull = -1;
        unsigned camera = 0; // the programs given this camera's uniforms, a bit each
    } bound;
    auto drawRun = [&](const Item& it, std::size_t first, std::size_t count) {
        // The camera's uniforms go to the programs it draws with, as each is first used.
        const int variant = it.mode * 4 + (it.tex ? 2 : 0) + (fog ? 1 : 0);
        if (const unsigned prog = prog3d_[variant]; prog != bound.prog) {
            glUseProgram(bound.prog = prog);
            if (!(bound.camera & (1u << variant))) {
                bound.camera |= 1u << variant;
                glUniformMatrix4fv(loc(prog, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
                glUniform3fv(loc(prog, "uEye"), 1, glm::value_ptr(eye));
                setFog(cam, prog);
            }
        }
        if (it.tex != bound.tex) glBindTexture(GL_TEXTURE_2D, bound.tex = it.tex);
        // A mirrored transform turns the winding round.
        if (const int front = mirrored(it) ? 1 : 0; front != bound.front)
            glFrontFace((bound.front = front) ? GL_CCW : GL_CW);
        if (const int cull = it.doubleSided ? 0 : 1; cull != bound.cull) {
            if ((bound.cull = cull))
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        glBindVertexArray(it.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instVbo_);
        // Which attributes are per instance is the mesh's vertex array's own state: said once.
        const bool firstUse = !std::exchange(it.mesh->instanced, true);
        const std::size_t base = first * sizeof(Instance);
        auto attr = [&](GLuint index, GLint size, std::size_t offset) {
            if (firstUse) {
                glEnableVertexAttribArray(index);
                glVertexAttribDivisor(index, 1);
            }
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offset));
        };
        for (GLuint c = 0; c < 4; ++c)
            attr(3 + c, 4, offsetof(Instance, model) + c * sizeof(glm::vec4));
        attr(7, 4, offsetof(Instance, color));
        attr(8, 2, offsetof(Instance, offset));
        for (GLuint c = 0; c < 3; ++c)
            attr(9 + c, 3, offsetof(Instance, normal) + c * sizeof(glm::vec3));
        glDrawElementsInstanced(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        ++counts_.calls;
        counts_.triangles += static_cast<long long>(it.mesh->count / 3) * static_cast<long long>(count);
    };
    struct Run {
        std::size_t first, count;
        float size;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < opaque.size();) {
        Run run{i, 0, 0};
        for (; i < opaque.size() && key(opaque[i]) == key(opaque[run.first]); ++i)
            run.size = std::max(run.size, opaque[i].size);
        run.count = i - run.first;
        runs.push_back(run);
    }
    // Small things first, the grounds, floors and walls last: the small ones are mostly in
    // front, and a pixel that fails the depth test is not shaded.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.size < b.size; });
    glDepthMask(GL_TRUE);
    int blend = 1; // as set above
    for (const Run& run : runs) {
        // Blending reads the picture back for every pixel: only a picture with see-through
        // pixels needs it on an opaque colour.
        if (const int b = seeThrough_.count(opaque[run.first].tex) ? 1 : 0; b != blend) {
            if ((blend = b))
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        drawRun(opaque[run.first], run.first, run.count);
    }
    if (!blend) glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (std::size_t i = 0; i < blended.size(); ++i)
        drawRun(blended[i], opaque.size() + i, 1);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
}

void GlDraw::drawRect(Vec2 size, Vec2 bottomLeft, Vec2 extent, const Color& c, unsigned tex, glm::vec4 uv) {
    if (tex && uiTex_ && tex != uiTex_) flushUi();
    if (tex) uiTex_ = tex;
    uiScreen_ = size;
    const Vec2 hi = bottomLeft + extent;
    const float t = tex ? 1.0f : 0.0f;
    // Two triangles, wound and split as one quad's always were: the same pixels each side.
    const UiVertex corners[4] = {{bottomLeft, {uv.x, uv.w}, c, t},
                                 {{hi.x, bottomLeft.y}, {uv.z, uv.w}, c, t},
                                 {hi, {uv.z, uv.y}, c, t},
                                 {{bottomLeft.x, hi.y}, {uv.x, uv.y}, c, t}};
    for (int i : {0, 1, 2, 0, 2, 3})
        ui_.push_back(corners[i]);
    counts_.triangles += 2;
}

void GlDraw::drawFramedView(Vec2 size, Camera& cam, glm::ivec4 vp) {
    drawRect(size, Vec2(vp.x - 2, vp.y - 2), Vec2(vp.z + 4, vp.w + 4), Color(1, 1, 1, 0.9f));
    flushUi();
    drawScene(cam, vp);
}

void GlDraw::flushUi() {
    if (ui_.empty()) return;
    glUseProgram(prog2d_);
    glUniform2f(loc(prog2d_, "uScreen"), uiScreen_.x, uiScreen_.y);
    glBindTexture(GL_TEXTURE_2D, uiTex_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_.size() * sizeof(UiVertex)), ui_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ui_.size()));
    ++counts_.calls;
    ui_.clear();
    uiTex_ = 0;
}

void GlDraw::scissorUi(const std::optional<glm::ivec4>& clip) {
    if (clip == uiClip_) return;
    flushUi();
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip->x, clip->y, clip->z, clip->w);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    uiClip_ = clip;
}

const GlDraw::Label& GlDraw::label(const std::string& text, int px, int wrap, int align) {
    std::string key =
        std::to_string(px) + "|" + std::to_string(wrap) + "|" + std::to_string(align) + "|" + text;
    auto it = texts_.find(key);
    if (it != texts_.end() &&
        (it->second.texture || it->second.width == 0 || it->second.generation == atlas_.generation())) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    if (it == texts_.end()) it = texts_.emplace(key, Label{}).first;
    Label& l = it->second;
    l = Label{};
    l.lastUsed = frame_;
    ImageData img;
    if (!fonts_.render(text, px, wrap, static_cast<TextAlign>(align), img)) return l;
    l.width = img.width;
    l.height = img.height;
    const int w = img.width + 2 * kAtlasPad, h = img.height + 2 * kAtlasPad;
    std::optional<glm::ivec2> at = atlas_.place(w, h);
    if (!at && w <= atlas_.width() && h <= atlas_.height()) {
        // Full: what is queued draws from the atlas as it is, then every label starts afresh.
        flushUi();
        atlas_.clear();
        at = atlas_.place(w, h);
    }
    if (!at) {
        l.texture = uploadTexture(img, false, false);
        return l;
    }
    ImageData p = padded(img, kAtlasPad);
    glBindTexture(GL_TEXTURE_2D, atlasTex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    p.rgba.data());
    l.at = *at + glm::ivec2(kAtlasPad);
    l.generation = atlas_.generation();
    return l;
}

void GlDraw::drawText(Vec2 size, const std::string& text, int px, int wrap, int align, Vec2 centre,
                      Vec2 extent, const Color& c) {
    if (text.empty() || px <= 0) return;
    const Label& l = label(text, px, wrap, align);
    if (l.width == 0) return;
    Vec2 dim(static_cast<float>(l.width), static_cast<float>(l.height));
    float x = align == static_cast<int>(TextAlign::Left)    ? centre.x - extent.x * 0.5f
              : align == static_cast<int>(TextAlign::Right) ? centre.x + extent.x * 0.5f - dim.x
                                                            : centre.x - dim.x * 0.5f;
    float y = centre.y - dim.y * 0.5f;
    // Whole pixels keep the glyphs sharp.
    if (l.texture) {
        drawRect(size, glm::round(Vec2(x, y)), dim, c, l.texture);
        return;
    }
    const Vec2 atlas(static_cast<float>(atlas_.width()), static_cast<float>(atlas_.height()));
    const Vec2 lo = Vec2(l.at) / atlas, hi = (Vec2(l.at) + dim) / atlas;
    drawRect(size, glm::round(Vec2(x, y)), dim, c, atlasTex_, {lo.x, lo.y, hi.x, hi.y});
}

void GlDraw::beginUi(Vec2 size) {
    glViewport(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    uiClip_.reset();
    glUseProgram(prog2d_);
    glUniform1i(loc(prog2d_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
}

void GlDraw::drawUi(Vec2 size) {
    beginUi(size);
    for (GameObject* o : ui::drawOrder(Engine::running()->scene())) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        auto* rt = o->getComponent<RectTransform>();
        if (!rt || !rt->enabled()) continue;
        ScreenRect r = rt->screenRect();
        Vec2 bottomLeft = r.centre - r.size * 0.5f;
        // A masked element draws only inside its masks' rectangle.
        std::optional<ScreenRect> clip = ui::clipOf(*o);
        if (clip) {
            if (clip->size.x < 0.5f || clip->size.y < 0.5f) continue;
            Vec2 lo = glm::floor(clip->centre - clip->size * 0.5f),
                 hi = glm::ceil(clip->centre + clip->size * 0.5f);
            scissorUi(glm::ivec4(static_cast<int>(lo.x), static_cast<int>(lo.y),
                                 static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y)));
        } else {
            scissorUi(std::nullopt);
        }
        // A button tints its picture by its state, like the usual colour-tint transition.
        Color tint(1);
        auto* b = o->getComponent<Button>();
        if (b && b->enabled()) {
            if (!b->interactable)
                tint = Color(0.62f, 0.62f, 0.62f, 0.5f);
            else if (b->pressed)
                tint = Color(0.72f, 0.72f, 0.72f, 1);
            else if (b->hovered)
                tint = Color(0.88f, 0.88f, 0.88f, 1);
        }
        auto* img = o->getComponent<Image>();
        if (img && img->enabled()) {
            drawRect(size, bottomLeft, r.size, img->color * tint, texture(img->sprite, false));
        } else if (b && b->enabled()) {
            // A button with no picture of its own still shows where it is.
            drawRect(size, bottomLeft, r.size, Color(0.92f, 0.92f, 0.92f, 1) * tint);
        }
        if (auto* view = o->getComponent<CameraImage>(); view && view->enabled()) {
            Camera* cam = view->camera.get();
            if (cam && cam->enabled() && cam->gameObject().activeInHierarchy() && r.size.x >= 1 &&
                r.size.y >= 1) {
                Vec2 lo = glm::round(bottomLeft), hi = glm::round(bottomLeft + r.size);
                drawFramedView(size, *cam,
                               {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
                                static_cast<int>(hi.y - lo.y)});
                // The scene leaves no clip: the element's label is drawn unclipped after it.
                beginUi(size);
            }
        }
        auto* text = o->getComponent<Text>();
        if (text && text->enabled() && !text->text.empty()) {
            float scaleY = std::abs(o->transform().lossyScale().y);
            int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * r.scale * scaleY));
            int wrap = r.size.x >= 1 ? static_cast<int>(std::lround(r.size.x)) : 0;
            drawText(size, text->text, px, wrap, static_cast<int>(textAlign(text->alignment)), r.centre,
                     r.size, text->color);
        }
    }
    scissorUi(std::nullopt);
    flushUi();
}

void GlDraw::evictTexts() {
    // Labels that change every frame (a counter) would otherwise pile up.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            // A place in the atlas stays taken until the atlas fills and starts afresh.
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlDraw::dropTarget() {
    if (!fbo_) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &colorRb_);
    glDeleteRenderbuffers(1, &depthRb_);
    fbo_ = colorRb_ = depthRb_ = 0;
    fboSize_ = {0, 0};
}

void GlDraw::ensureTarget(glm::ivec2 size) {
    if (size == fboSize_ && fbo_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    fboSize_ = size;
}

void GlDraw::drawFrame(Vec2 size, const std::string& banner) {
    ++frame_;
    counts_ = {};
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (glm::ivec2(w, h) != target_) unsettled_ = kSettleFrames;
    target_ = {w, h};
    offscreen_ = where_ == Target::Desktop && (unsettled_ > 0 || (fixedBuffer_ && *fixedBuffer_ != target_));
    unsettled_ = std::max(0, unsettled_ - 1);
    if (offscreen_)
        ensureTarget(target_);
    else
        dropTarget(); // settled: its memory back
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer());
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Camera* main = Camera::main();
    if (!main) {
        glClearColor(0.08f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (Engine::running() && Engine::running()->hasScene()) {
        if (main) drawScene(*main, {0, 0, w, h});
        int n = 0;
        std::vector<Camera*> overlays, shown;
        for (auto& o : Engine::running()->scene().objects()) {
            if (o->isDestroyed()) continue;
            // A camera that a UI element shows is drawn there, among the UI.
            if (auto* view = o->getComponent<CameraImage>(); view && view->camera)
                shown.push_back(view->camera.get());
            if (!o->activeInHierarchy()) continue;
            auto* c = o->getComponent<Camera>();
            if (c && c != main && c->enabled() && c->overlay) overlays.push_back(c);
        }
        std::erase_if(overlays,
                      [&](Camera* c) { return std::find(shown.begin(), shown.end(), c) != shown.end(); });
        for (Camera* c : overlays) {
            const ProjectDesc& p = Engine::running()->project();
            glm::ivec4 vp = overlayViewport(n++, Vec2(p.screenWidth, p.screenHeight));
            if (vp.y < 0) break;
            // A thin frame around the corner view.
            glDisable(GL_DEPTH_TEST);
            glViewport(0, 0, w, h);
            drawFramedView(size, *c, vp);
        }
        drawUi(size);
    }
    if (!banner.empty()) {
        glUseProgram(prog2d_);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        drawRect(size, Vec2(0), size, Color(0, 0, 0, 0.5f));
        int px = std::max(12, static_cast<int>(std::min(size.x, size.y) / 12));
        drawText(size, banner, px, 0, static_cast<int>(TextAlign::Center), size * 0.5f, size, Color(1));
        flushUi();
    }
    glBindVertexArray(0);
    evictTexts();
    if (offscreen_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::string GlDraw::rendererName() {
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + ", OpenGL " +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

void GlDraw::waitForGpu() const {
    std::uint8_t pixel[4];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer());
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

ImageData GlDraw::readPixels() const {
    ImageData img;
    if (target_.x == 0) return img; // nothing drawn yet
    img.width = target_.x;
    img.height = target_.y;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(img.width) * img.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer());
    glReadBuffer(offscreen_ ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    img.rgba.resize(raw.size());
    std::size_t row = static_cast<std::size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(img.height - 1 - y) * row], row, &img.rgba[y * row]);
    // The picture on screen is opaque whatever alpha the drawing left behind.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

} // namespace wf::play
