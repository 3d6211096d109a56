// Drawing a frame with OpenGL 3.3 core: every renderer of the active scene seen through
// the main camera (cleared with its background colour), overlay cameras (a minimap) in a
// corner unless a UI element shows them, then the UI in draw order (layers, then the
// engine's order; later elements on top), each element clipped by its masks.
//
// Lighting is one directional light (the usual default sun, from above, behind the left
// shoulder) and an ambient term; the "unlit" shader skips both, the "highlight" shader
// adds a warm glow.
#pragma once

#include "app/assets/assets.h"
#include "app/window/meshes.h"
#include "app/window/text.h"
#include "engine/core/math.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace wf {
class Camera;
} // namespace wf

namespace wf::play {

class GlDraw {
  public:
    /// Where a frame is drawn: off screen and then copied to the window, or straight into the
    /// window's own buffer (Window: a browser's canvas, which the page sizes; a software
    /// WebGL takes milliseconds to copy a frame's pixels).
    enum class Target { Offscreen, Window };
    GlDraw(assets::AssetStore& assets, Fonts& fonts, Target target = Target::Offscreen);
    ~GlDraw();
    GlDraw(const GlDraw&) = delete;
    GlDraw& operator=(const GlDraw&) = delete;

    /// Compiles the shaders; needs a current GL context. On failure `error` says why.
    bool init(std::string& error);
    /// Uploads every built-in shape and every picture and model that the project's scenes
    /// name, once for the session: a scene's first frame (a level change) then finds them on
    /// the GPU. What a scene made at run time names is uploaded when first drawn.
    void uploadProject(const ProjectDesc& project);
    /// Draws the active scene at `pixelSize` and copies it to the window; a non-empty
    /// `banner` is shown over a dimmed picture (the paused game).
    void drawFrame(Vec2 pixelSize, const std::string& banner = "");
    /// What the last `drawFrame` asked of the driver: draw calls (an instanced batch is one)
    /// and triangles (every instance's).
    struct DrawCounts {
        int calls = 0;
        long long triangles = 0;
    };
    const DrawCounts& lastCounts() const { return counts_; }
    /// The OpenGL driver's name for itself (llvmpipe, a GPU ...).
    static std::string rendererName();
    /// The picture last drawn, top row first.
    assets::ImageData readPixels() const;
    /// Returns once the GPU has done everything asked of it so far (a one-pixel read: a
    /// browser's finish() does not wait), so that a frame's time can include its drawing.
    void waitForGpu() const;

    /// The corner rectangle of overlay camera `i` on the screen (x, y from the bottom-left,
    /// width, height), for a UI laid out on a reference screen of size `layout`.
    static glm::ivec4 overlayViewport(int i, Vec2 layout);

  private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int count = 0;
        Vec3 centre{0}; // bounding sphere in the mesh's own frame
        float radius = 0;
    };
    struct GpuPart {
        GpuMesh mesh;
        Color color{1};
        unsigned texture = 0;
        bool doubleSided = false;
    };
    struct TextTex {
        unsigned texture = 0;
        int width = 0, height = 0;
        long long lastUsed = 0;
    };

    const GpuMesh& primitive(const std::string& name, int segments = kRoundSegments);
    /// The parts of a model file, or null when it cannot be read.
    const std::vector<GpuPart>* model(const std::string& path);
    unsigned texture(const std::string& path, bool repeat);
    void drawScene(Camera& cam, glm::ivec4 viewport);
    /// The fog of the camera's object (none without one) for 3D program `prog`; whether
    /// there is fog.
    bool setFog(const Camera& cam, unsigned prog);
    void drawUi(Vec2 size);
    /// The state the UI draws in (after a camera image drew its scene).
    void beginUi(Vec2 size);
    void drawRect(Vec2 size, Vec2 bottomLeft, Vec2 extent, const Color& c, unsigned tex = 0);
    void drawText(Vec2 size, const std::string& text, int px, int wrap, int align, Vec2 centre, Vec2 extent,
                  const Color& c);
    void evictTexts();
    void ensureTarget(glm::ivec2 size);

    assets::AssetStore& assets_;
    Fonts& fonts_;
    // The 3D program's variants, by shader mode * 4 + textured * 2 + fogged.
    static constexpr int kVariants = 12;
    unsigned prog3d_[kVariants] = {};
    unsigned prog2d_ = 0;
    GpuMesh quad_;
    std::map<std::pair<std::string, int>, GpuMesh> primitives_; // by name and segments
    std::map<std::string, std::unique_ptr<std::vector<GpuPart>>> models_;
    std::map<std::string, unsigned> textures_;
    std::set<unsigned> seeThrough_; // textures with pixels that are not fully opaque
    std::map<std::string, TextTex> texts_;
    long long frame_ = 0;
    DrawCounts counts_;
    // Off screen, the frame's size follows the window exactly, whatever the window system
    // does with its own buffer while a resize is under way, and screenshots read what was
    // drawn.
    Target where_;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    unsigned instVbo_ = 0;
    glm::ivec2 target_{0}; // the size of the last frame's picture
    /// The framebuffer a frame is drawn into (and read from).
    unsigned frameBuffer() const { return where_ == Target::Offscreen ? fbo_ : 0; }
};

} // namespace wf::play
