#include "app/window/gl_draw.h"

#include "app/window/meshes.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace wf::play {

namespace {

const char* kVertex3d = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec2 uUvOffset;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    // Offsets count upward in the picture; t counts downward.
    vUv = aUv + vec2(uUvOffset.x, -uUvOffset.y);
    gl_Position = uViewProj * w;
}
)";

const char* kFragment3d = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform bool uUseTex;
uniform int uMode; // 0 lit, 1 unlit, 2 highlight
uniform vec3 uLightDir;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 c = uColor;
    if (uUseTex) c *= texture(uTex, vUv);
    if (uMode != 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float d = max(dot(n, -uLightDir), 0.0);
        c.rgb *= vec3(0.4) + vec3(0.6) * d;
        if (uMode == 2) {
            float rim = 1.0 - max(dot(n, normalize(uEye - vWorld)), 0.0);
            c.rgb += vec3(1.0, 0.85, 0.3) * (0.25 + 0.75 * rim * rim);
        }
    }
    fragColor = c;
}
)";

const char* kVertex2d = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vec2 p = uRect.xy + aPos.xy * uRect.zw;
    vUv = vec2(aPos.x, 1.0 - aPos.y);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment2d = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform bool uUseTex;
out vec4 fragColor;
void main() {
    vec4 c = uColor;
    if (uUseTex) c *= texture(uTex, vUv);
    fragColor = c;
}
)";

unsigned compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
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

unsigned link(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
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

void upload(const MeshData& m, unsigned& vao, unsigned& vbo, unsigned& ebo) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
}

unsigned uploadTexture(const ImageData& img, bool repeat, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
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

} // namespace

GlDraw::GlDraw(AssetStore& assets, Fonts& fonts) : assets_(assets), fonts_(fonts) {}

GlDraw::~GlDraw() {
    auto drop = [](GpuMesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
    };
    drop(quad_);
    for (auto& [n, m] : primitives_)
        drop(m);
    for (auto& [n, parts] : models_)
        if (parts)
            for (auto& p : *parts)
                drop(p.mesh);
    for (auto& [n, t] : textures_)
        if (t) glDeleteTextures(1, &t);
    for (auto& [k, t] : texts_)
        glDeleteTextures(1, &t.texture);
    if (prog3d_) glDeleteProgram(prog3d_);
    if (prog2d_) glDeleteProgram(prog2d_);
}

bool GlDraw::init(std::string& error) {
    prog3d_ = link(kVertex3d, kFragment3d, error);
    if (!prog3d_) return false;
    prog2d_ = link(kVertex2d, kFragment2d, error);
    if (!prog2d_) return false;
    MeshData q;
    for (Vec2 c : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
        q.vertices.push_back({Vec3(c, 0), Vec3(0, 0, 1), c});
    q.indices = {0, 1, 2, 0, 2, 3};
    upload(q, quad_.vao, quad_.vbo, quad_.ebo);
    quad_.count = 6;
    return true;
}

const GlDraw::GpuMesh& GlDraw::primitive(const std::string& name) {
    auto it = primitives_.find(name);
    if (it != primitives_.end()) return it->second;
    MeshData m = primitiveMesh(name);
    GpuMesh g;
    upload(m, g.vao, g.vbo, g.ebo);
    g.count = static_cast<int>(m.indices.size());
    return primitives_[name] = g;
}

const std::vector<GlDraw::GpuPart>* GlDraw::model(const std::string& path) {
    auto it = models_.find(path);
    if (it != models_.end()) return it->second.get();
    std::unique_ptr<std::vector<GpuPart>> parts;
    if (const ModelData* md = assets_.model(path)) {
        parts = std::make_unique<std::vector<GpuPart>>();
        std::vector<unsigned> images;
        for (const ImageData& img : md->images)
            images.push_back(img.width > 0 ? uploadTexture(img, true, true) : 0);
        for (const ModelPart& mp : md->parts) {
            GpuPart gp;
            upload(mp.mesh, gp.mesh.vao, gp.mesh.vbo, gp.mesh.ebo);
            gp.mesh.count = static_cast<int>(mp.mesh.indices.size());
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
    textures_[key] = t;
    return t;
}

glm::ivec4 GlDraw::overlayViewport(int i, Vec2 size) {
    int side = static_cast<int>(std::round(std::min(size.x, size.y) * 0.3f));
    int margin = std::max(4, static_cast<int>(std::round(std::min(size.x, size.y) * 0.02f)));
    int x = static_cast<int>(size.x) - side - margin;
    int y = static_cast<int>(size.y) - (side + margin) * (i + 1);
    return {x, y, side, side};
}

void GlDraw::drawScene(Camera& cam, glm::ivec4 vp) {
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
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

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(prog3d_);
    glUniformMatrix4fv(loc(prog3d_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(loc(prog3d_, "uLightDir"), 1, glm::value_ptr(kSun));
    glUniform3fv(loc(prog3d_, "uEye"), 1, glm::value_ptr(eye));
    glUniform1i(loc(prog3d_, "uTex"), 0);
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
    };
    std::vector<Item> opaque, blended;
    for (auto& o : Engine::current().scene().objects()) {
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
        auto add = [&](const GpuMesh* mesh, Color c, unsigned t, bool twoSided) {
            Item it{m, mesh, c, t, offset, mode, twoSided, depth};
            (c.a < 0.999f ? blended : opaque).push_back(it);
        };
        if (isPrimitive(r->mesh)) {
            add(&primitive(r->mesh), color, tex, false);
        } else if (const auto* parts = model(r->mesh)) {
            for (const GpuPart& p : *parts)
                add(&p.mesh, p.color * color, tex ? tex : p.texture, p.doubleSided);
        }
    }
    // See-through things last, the farthest first.
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    auto draw = [&](const Item& it) {
        glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix4fv(loc(prog3d_, "uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
        glUniformMatrix3fv(loc(prog3d_, "uNormalMat"), 1, GL_FALSE, glm::value_ptr(normalMat));
        glUniform4fv(loc(prog3d_, "uColor"), 1, glm::value_ptr(it.color));
        glUniform2fv(loc(prog3d_, "uUvOffset"), 1, glm::value_ptr(it.offset));
        glUniform1i(loc(prog3d_, "uMode"), it.mode);
        glUniform1i(loc(prog3d_, "uUseTex"), it.tex ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, it.tex);
        // A mirrored transform turns the winding round.
        glFrontFace(glm::determinant(glm::mat3(it.model)) < 0 ? GL_CCW : GL_CW);
        if (it.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glBindVertexArray(it.mesh->vao);
        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
    };
    glDepthMask(GL_TRUE);
    for (const Item& it : opaque)
        draw(it);
    glDepthMask(GL_FALSE);
    for (const Item& it : blended)
        draw(it);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
}

void GlDraw::drawRect(Vec2 size, Vec2 bottomLeft, Vec2 extent, const Color& c, unsigned tex) {
    glUniform4f(loc(prog2d_, "uRect"), bottomLeft.x, bottomLeft.y, extent.x, extent.y);
    glUniform2f(loc(prog2d_, "uScreen"), size.x, size.y);
    glUniform4fv(loc(prog2d_, "uColor"), 1, glm::value_ptr(c));
    glUniform1i(loc(prog2d_, "uUseTex"), tex ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(quad_.vao);
    glDrawElements(GL_TRIANGLES, quad_.count, GL_UNSIGNED_INT, nullptr);
}

void GlDraw::drawText(Vec2 size, const std::string& text, int px, int wrap, int align, Vec2 centre, Vec2 extent,
                      const Color& c) {
    if (text.empty() || px <= 0) return;
    std::string key = std::to_string(px) + "|" + std::to_string(wrap) + "|" + std::to_string(align) + "|" + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        ImageData img;
        TextTex t;
        if (fonts_.render(text, px, wrap, static_cast<TextAlign>(align), img)) {
            t.texture = uploadTexture(img, false, false);
            t.width = img.width;
            t.height = img.height;
        }
        it = texts_.emplace(key, t).first;
    }
    it->second.lastUsed = frame_;
    const TextTex& t = it->second;
    if (!t.texture) return;
    Vec2 dim(static_cast<float>(t.width), static_cast<float>(t.height));
    float x = align == static_cast<int>(TextAlign::Left)    ? centre.x - extent.x * 0.5f
              : align == static_cast<int>(TextAlign::Right) ? centre.x + extent.x * 0.5f - dim.x
                                                            : centre.x - dim.x * 0.5f;
    float y = centre.y - dim.y * 0.5f;
    // Whole pixels keep the glyphs sharp.
    drawRect(size, glm::round(Vec2(x, y)), dim, c, t.texture);
}

void GlDraw::drawUi(Vec2 size) {
    glViewport(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(prog2d_);
    glUniform1i(loc(prog2d_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    float k = uiSizeScale();
    for (auto& o : Engine::current().scene().objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        auto* rt = o->getComponent<RectTransform>();
        if (!rt || !rt->enabled()) continue;
        ScreenRect r = rt->screenRect();
        Vec2 bottomLeft = r.centre - r.size * 0.5f;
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
        auto* text = o->getComponent<Text>();
        if (text && text->enabled() && !text->text.empty()) {
            float scaleY = std::abs(o->transform().lossyScale().y);
            int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * k * scaleY));
            int wrap = r.size.x >= 1 ? static_cast<int>(std::lround(r.size.x)) : 0;
            drawText(size, text->text, px, wrap, static_cast<int>(textAlign(text->alignment)), r.centre, r.size,
                     text->color);
        }
    }
}

void GlDraw::evictTexts() {
    // Labels that change every frame (a counter) would otherwise pile up.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlDraw::drawFrame(Vec2 size, const std::string& banner) {
    ++frame_;
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Camera* main = Camera::main();
    if (!main) {
        glClearColor(0.08f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (Engine::hasCurrent() && Engine::current().hasScene()) {
        if (main) drawScene(*main, {0, 0, w, h});
        int n = 0;
        std::vector<Camera*> overlays;
        for (auto& o : Engine::current().scene().objects()) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            auto* c = o->getComponent<Camera>();
            if (c && c != main && c->enabled() && c->overlay) overlays.push_back(c);
        }
        for (Camera* c : overlays) {
            glm::ivec4 vp = overlayViewport(n++, size);
            if (vp.y < 0) break;
            // A thin frame around the corner view.
            glUseProgram(prog2d_);
            glDisable(GL_DEPTH_TEST);
            glViewport(0, 0, w, h);
            drawRect(size, Vec2(vp.x - 2, vp.y - 2), Vec2(vp.z + 4, vp.w + 4), Color(1, 1, 1, 0.9f));
            drawScene(*c, vp);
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
    }
    glBindVertexArray(0);
    evictTexts();
}

ImageData GlDraw::readPixels(Vec2 size) const {
    ImageData img;
    img.width = static_cast<int>(size.x);
    img.height = static_cast<int>(size.y);
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(img.width) * img.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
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
