// Every bundled scene laid out in the real window at a desktop's, a portrait phone's and a
// wide phone's size: every rectangle on the screen, no two side by side overlapping, no
// child outside its card, no text outside its rectangle, every button and stick at least
// 48 dp both ways. Each hidden panel (talks, films, game over, pause, drop buttons) is shown
// in turn and checked with the rest.
#ifdef WF_HAS_WINDOW

#include "app/window/text.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/ui/camera_image.h"
#include "engine/ui/layout.h"
#include "engine/ui/touch_stick.h"
#include "window_support.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace wf::test {
namespace {

constexpr float kTolerance = 0.5f; // pixels
constexpr float kMinTargetDp = 48;

struct Box {
    Vec2 lo, hi;
    static Box of(const ScreenRect& r) { return {r.centre - r.size * 0.5f, r.centre + r.size * 0.5f}; }
    bool inside(const Box& b) const {
        return lo.x >= b.lo.x - kTolerance && lo.y >= b.lo.y - kTolerance && hi.x <= b.hi.x + kTolerance &&
               hi.y <= b.hi.y + kTolerance;
    }
    bool overlaps(const Box& b) const {
        return std::min(hi.x, b.hi.x) - std::max(lo.x, b.lo.x) > kTolerance &&
               std::min(hi.y, b.hi.y) - std::max(lo.y, b.lo.y) > kTolerance;
    }
};

bool draws(const GameObject& o) {
    auto on = [](const Component* c) { return c && c->enabled(); };
    return on(o.getComponent<Image>()) || on(o.getComponent<Button>()) || on(o.getComponent<CameraImage>()) ||
           (on(o.getComponent<Text>()) && !o.getComponent<Text>()->text.empty());
}

bool hasPicture(const GameObject& o) {
    auto* img = o.getComponent<Image>();
    return (img && img->enabled()) || o.getComponent<Button>() || o.getComponent<CameraImage>();
}

/// The nearest UI ancestor with a picture of its own: the card an element sits on.
GameObject* cardOf(const GameObject& o) {
    for (Transform* t = o.transform().parent(); t; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (g.getComponent<RectTransform>() && hasPicture(g)) return &g;
    }
    return nullptr;
}

class LayoutCheck {
  public:
    LayoutCheck(std::string where, play::Fonts& fonts) : where_(std::move(where)), fonts_(fonts) {}
    std::vector<std::string> faults;

    /// What holds whatever is shown: the screen, sizes, texts (hidden elements included).
    void everyElement(Engine& e) {
        Vec2 screen = screenSize();
        Box whole{Vec2(0), screen};
        const float minPx = kMinTargetDp * pixelsPerDp();
        for (auto& obj : e.scene().objects()) {
            GameObject& o = *obj;
            auto* rt = o.getComponent<RectTransform>();
            if (!rt) continue;
            ScreenRect r = rt->screenRect();
            Box b = Box::of(r);
            std::optional<ScreenRect> clip = ui::clipOf(o);
            bool backdrop = r.size.x >= screen.x && r.size.y >= screen.y;
            if (draws(o) && !backdrop && !(clip ? Box::of(*clip) : b).inside(whole))
                fault(o, "is cut off by the screen's edge");
            if (o.getComponent<Button>() || o.getComponent<TouchStick>()) {
                if (std::min(r.size.x, r.size.y) + kTolerance < minPx)
                    fault(o, "is " + size(r.size) + ", under " + std::to_string(static_cast<int>(minPx)) +
                                 " pixels (48 dp)");
            }
            if (auto* t = o.getComponent<Text>(); t && !t->text.empty()) {
                int px = static_cast<int>(
                    std::lround(t->fontSize * r.scale * std::abs(o.transform().lossyScale().y)));
                int wrap = r.size.x >= 1 ? static_cast<int>(std::lround(r.size.x)) : 0;
                assets::ImageData img;
                if (px > 0 && fonts_.render(t->text, px, wrap, play::textAlign(t->alignment), img) &&
                    (img.width > r.size.x + 1 || img.height > r.size.y + 1))
                    fault(o, "shows its text in " + size(Vec2(img.width, img.height)) + ", more than its " +
                                 size(r.size));
            }
        }
    }

    /// What is shown now: side by side, nothing overlaps within a layer; on a card, inside it.
    void shown(Engine& e, const std::string& state) {
        Vec2 screen = screenSize();
        struct Block {
            GameObject* o;
            Box box;
            int layer;
        };
        std::vector<Block> blocks;
        for (auto& obj : e.scene().objects()) {
            GameObject& o = *obj;
            auto* rt = o.getComponent<RectTransform>();
            if (!rt || !rt->enabled() || !o.activeInHierarchy() || !draws(o)) continue;
            ScreenRect r = rt->screenRect();
            if (r.size.x >= screen.x && r.size.y >= screen.y) continue; // a backdrop
            if (GameObject* card = cardOf(o)) {
                if (!ui::clipOf(o) &&
                    !Box::of(r).inside(Box::of(card->getComponent<RectTransform>()->screenRect())))
                    fault(o, "sticks out of " + card->id + state);
                continue;
            }
            blocks.push_back({&o, Box::of(r), ui::layerOf(o)});
        }
        for (std::size_t i = 0; i < blocks.size(); ++i)
            for (std::size_t j = i + 1; j < blocks.size(); ++j)
                if (blocks[i].layer == blocks[j].layer && blocks[i].box.overlaps(blocks[j].box))
                    fault(*blocks[i].o, "overlaps " + blocks[j].o->id + state);
    }

  private:
    static std::string size(Vec2 s) {
        std::ostringstream out;
        out << s.x << "x" << s.y;
        return out.str();
    }
    void fault(const GameObject& o, const std::string& what) {
        std::string line = where_ + ": " + o.id + " " + what;
        if (seen_.insert(line).second) faults.push_back(line);
    }
    std::string where_;
    play::Fonts& fonts_;
    std::set<std::string> seen_;
};

/// The hidden UI subtrees of a scene, each shown alone in turn: inactive objects under
/// active parents that hold a UI rectangle.
std::vector<GameObject*> hiddenPanels(Engine& e) {
    std::vector<GameObject*> out;
    for (auto& obj : e.scene().objects()) {
        GameObject& o = *obj;
        Transform* p = o.transform().parent();
        if (o.activeSelf() || (p && !p->gameObject().activeInHierarchy())) continue;
        for (GameObject* g : o.subtree())
            if (g->getComponent<RectTransform>()) {
                out.push_back(&o);
                break;
            }
    }
    return out;
}

/// A scene, the script that takes it through its screens, the frames at which what is shown
/// is checked, and whether its hidden panels are then shown one by one.
struct SceneCase {
    const char* scene;
    const char* script;
    std::vector<int> checks;
    bool sweep;
};

struct ShapeCase {
    SceneCase scene;
    const char* size;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.scene.scene << " at " << c.size;
}

class BundledLayout : public testing::TestWithParam<ShapeCase> {};

TEST_P(BundledLayout, FitsTheScreen) {
    const SceneCase& c = GetParam().scene;
    const char* shape = GetParam().size;
    play::Fonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.open(play::kDefaultFont, error)) << error;
    LayoutCheck check(std::string(c.scene) + " at " + shape, fonts);
    std::vector<GameObject*> panels;
    std::size_t next = 0;
    GameObject* showing = nullptr;
    bool swept = false;
    PlayOptions o = session(WF_CONTENT_DIR, 600); // ended early, when everything has been seen
    o.scene = c.scene;
    o.size = shape;
    o.screenshot.clear();
    if (*c.script) {
        o.input = tempDir() + "/steps.txt";
        std::ofstream(o.input) << c.script;
    }
    o.beforeFrame = [&](int frame) {
        Engine& e = *Engine::running();
        if (frame == c.checks.front()) check.everyElement(e);
        if (std::count(c.checks.begin(), c.checks.end(), frame))
            check.shown(e, " (frame " + std::to_string(frame) + ")");
        if (frame < c.checks.back()) return;
        if (showing) {
            check.shown(e, " (with " + showing->id + " shown)");
            showing->setActive(false);
            showing = nullptr;
        } else if (c.sweep && !swept) {
            swept = true;
            panels = hiddenPanels(e);
        }
        if (c.sweep && next < panels.size()) {
            showing = panels[next++];
            showing->setActive(true);
        } else {
            e.quit();
        }
    };
    PlayResult r = runSession(o);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string all;
    for (auto& f : check.faults)
        all += f + "\n";
    EXPECT_TRUE(check.faults.empty()) << check.faults.size() << " faults:\n" << all;
}

std::vector<ShapeCase> allShapes() {
    const std::vector<SceneCase> scenes = {
        {"Splash", "", {3, 60}, false},
        // The intro, the start screen, quick play and the game screen.
        {"StartMenu",
         "4 click skipButton\n8 click startButton\n12 click singlePlayerButton\n",
         {4, 8, 12, 16},
         false},
        {"LevelSelectScene", "", {3}, true},
        {"GameOver", "", {3}, true},
        {"Level1", "", {3}, true},
        {"Level2", "", {3}, true},
        {"Level3", "", {3}, true},
        {"Level4", "", {3}, true},
        {"Level5", "", {3}, true},
        {"PhysicsLab", "", {3}, true},
        {"Lab_level2", "", {3}, true},
        {"Lab_level3", "", {3}, true},
        {"Lab_level4", "", {3}, true},
        {"Lab_level5", "", {3}, true},
    };
    std::vector<ShapeCase> out;
    for (const SceneCase& s : scenes)
        for (const char* size : {"1280x720", "720x1280", "2400x1080"})
            out.push_back({s, size});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, BundledLayout, testing::ValuesIn(allShapes()), [](const auto& info) {
    std::string n = std::string(info.param.scene.scene) + "_" + info.param.size;
    for (char& ch : n)
        if (ch == 'x') ch = 'X';
    return n;
});

} // namespace
} // namespace wf::test

#endif
