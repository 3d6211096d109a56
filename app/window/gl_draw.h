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
#include "app/window/text_atlas.h"
#include "engine/core/math.h"

#include <map>
#include <memory>
#include <optional>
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
    /// Where a frame is drawn. Window: straight into the window's own buffer (a browser's
    /// canvas, which the page sizes). Desktop: the same, but while the window's size changes,
    /// and for half a second after, off screen and then copied in, so that a frame's picture
    /// has the size it was drawn for whatever the window system does with its own buffer
    /// during a resize. (A software renderer takes a millisecond or more to copy a frame.)
    enum class Target { Desktop, Window };
    GlDraw(assets::AssetStore& assets, Fonts& fonts, Target target = Target::Desktop);
    /// A window whose own buffer keeps one size (see Window::fixedBufferSize): frames of any
    /// other size are drawn off screen.
    void setFixedWindowBuffer(std::optional<glm::ivec2> size) { fixedBuffer_ = size; }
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
        // Its vertex array's instance attributes are switched on (the array's own state, set
        // the first time a batch draws the mesh).
        mutable bool instanced = false;
    };
    struct GpuPart {
        GpuMesh mesh;
        Color color{1};
        unsigned texture = 0;
        bool doubleSided = false;
    };
    /// A label's picture: a place in the text atlas (while the atlas's generation is the
    /// label's), or a texture of its own when it is too large for the atlas.
    struct Label {
        unsigned texture = 0; // its own; 0 in the atlas
        glm::ivec2 at{0};     // its top-left texel in the atlas
        int generation = -1;
        int width = 0, height = 0; // 0: nothing to draw
        long long lastUsed = 0;
    };
    /// One corner of a UI rectangle as the UI's program reads it.
    struct UiVertex {
        Vec2 pos; // pixels from the bottom-left
        Vec2 uv;
        Color color;
        float textured;
    };

    const GpuMesh& primitive(const std::string& name, int segments = kRoundSegments);
    /// The parts of a model file, or null when it cannot be read.
    const std::vector<GpuPart>* model(const std::string& path);
    unsigned texture(const std::string& path, bool repeat);
    void drawScene(Camera& cam, glm::ivec4 viewport);
    /// The fog of the camera's object (none without one) for 3D program `prog`.
    void setFog(const Camera& cam, unsigned prog);
    void drawUi(Vec2 size);
    /// The state the UI draws in (after a camera image drew its scene).
    void beginUi(Vec2 size);
    /// Queues a rectangle of the UI (`tex` 0: flat colour; `uv`: the picture's left, top,
    /// right and bottom). Consecutive rectangles are drawn as one batch while they need no other
    /// picture; `flushUi` draws what is queued, before anything else changes GL's state.
    void drawRect(Vec2 size, Vec2 bottomLeft, Vec2 extent, const Color& c, unsigned tex = 0,
                  glm::vec4 uv = {0, 0, 1, 1});
    void flushUi();
    /// A camera's view in `viewport` (pixels), in a thin frame drawn round it first.
    void drawFramedView(Vec2 size, Camera& cam, glm::ivec4 viewport);
    /// The UI's clip rectangle from now on (none: no clip).
    void scissorUi(const std::optional<glm::ivec4>& clip);
    void drawText(Vec2 size, const std::string& text, int px, int wrap, int align, Vec2 centre, Vec2 extent,
                  const Color& c);
    /// The label's picture, rendered and put in the atlas (or a texture of its own) if it is not there.
    const Label& label(const std::string& text, int px, int wrap, int align);
    void evictTexts();
    void ensureTarget(glm::ivec2 size);
    void dropTarget();

    assets::AssetStore& assets_;
    Fonts& fonts_;
    // The 3D program's variants, by shader mode * 4 + textured * 2 + fogged.
    static constexpr int kVariants = 12;
    unsigned prog3d_[kVariants] = {};
    unsigned prog2d_ = 0;
    std::map<std::pair<std::string, int>, GpuMesh> primitives_; // by name and segments
    std::map<std::string, std::unique_ptr<std::vector<GpuPart>>> models_;
    std::map<std::string, unsigned> textures_;
    std::set<unsigned> seeThrough_; // textures with pixels that are not fully opaque
    std::map<std::string, Label> texts_;
    TextAtlas atlas_;
    unsigned atlasTex_ = 0;
    std::vector<UiVertex> ui_; // queued, not yet drawn
    unsigned uiTex_ = 0;       // the picture the queued rectangles need (0: none yet)
    Vec2 uiScreen_{1};
    std::optional<glm::ivec4> uiClip_;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    long long frame_ = 0;
    DrawCounts counts_;
    Target where_;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    unsigned instVbo_ = 0;
    glm::ivec2 target_{0};  // the size of the last frame's picture
    glm::ivec2 fboSize_{0}; // the size of the off-screen picture's buffers
    int unsettled_ = 0;     // frames still to draw off screen since the size last changed
    std::optional<glm::ivec2> fixedBuffer_;
    bool offscreen_ = false; // the last frame was drawn off screen
    /// The framebuffer a frame is drawn into (and read from).
    unsigned frameBuffer() const { return offscreen_ ? fbo_ : 0; }
};

} // namespace wf::play
