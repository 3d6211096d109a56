/*
 * Computes where UI rectangles lie on the actual screen, which ancestors clip them and in what
 * order they draw. A rectangle goes through the letterbox or, when it or a UI ancestor has an
 * enabled RectAnchor, through a recursion that lays out the nearest UI ancestor first and moves
 * each edge with it. Screen::anchored, counted up in RectAnchor::awake() and down in onDestroy(),
 * tells whether the second way needs trying. Clipping makes the same choice, so masks and the
 * elements under them agree on their place.
 */
#include "engine/ui/layout.h"

#include "engine/core/context.h"
#include "engine/core/graph.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace wf {

namespace {

const RectTransform* uiParent(const GameObject& o) {
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        if (auto* rt = t->gameObject().getComponent<RectTransform>()) return rt;
    return nullptr;
}

// A disabled anchor counts as none here, though it stays in Screen::anchored until it is
// destroyed.
const RectAnchor* anchorOf(const GameObject& o) {
    auto* a = o.getComponent<RectAnchor>();
    return a && a->enabled() ? a : nullptr;
}

/// Whether the element or a UI ancestor is anchored: then it is laid out by anchors.
bool anchoredChain(const GameObject& o) {
    if (anchorOf(o)) return true;
    const RectTransform* p = uiParent(o);
    return p && anchoredChain(p->gameObject());
}

/// The element's rectangle on the reference screen: its centre and its scaled size.
[[gnu::always_inline]] inline ScreenRect layoutRect(const RectTransform& rt) {
    Vec3 c = rt.transform().position();
    Vec3 s = rt.transform().lossyScale();
    return {Vec2(c.x, c.y), Vec2(rt.size.x * std::abs(s.x), rt.size.y * std::abs(s.y)), 1};
}

std::string checkFractions(const Value& v) {
    try {
        for (auto& i : v.items) {
            float f = valueToFloat(i);
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // refused too.
            if (!(f >= 0 && f <= 1)) return "anchors are fractions of the frame: each 0..1";
        }
    } catch (const ValueError&) {
    }
    return "";
}

} // namespace

ui::Letterbox ui::letterbox(const Screen& s) {
    // The smaller ratio fits both axes, and the space left over is halved: 800x600 on 1600x900
    // gives ratios 2 and 1.5, so k is 1.5 and the offset (200, 0).
    Vec2 q = s.size / s.reference;
    float k = std::min(q.x, q.y);
    return {k, (s.size - s.reference * k) * 0.5f};
}

float ui::anchoredScale(const Screen& s) {
    // Unlike the letterbox, this ignores which axis is the short one: 800x600 on 600x800 gives 600
    // / 600 = 1, where the letterbox would shrink to 0.75.
    return std::min(s.size.x, s.size.y) / std::min(s.reference.x, s.reference.y);
}

namespace {

ScreenRect letterboxed(const Screen& screen, const RectTransform& rt) {
    ui::Letterbox b = ui::letterbox(screen);
    ScreenRect own = layoutRect(rt);
    return {b.offset + own.centre * b.k, own.size * b.k, b.k};
}

ScreenRect layoutOn(const Screen& screen, const RectTransform& rt) {
    const GameObject& o = rt.gameObject();
    const RectAnchor* a = anchorOf(o);
    const RectTransform* parent = uiParent(o);
    // Past this line the element has an anchor or an anchored ancestor; with no parent it must be
    // the former, so `a` needs no null test below.
    if (!a && !(parent && anchoredChain(parent->gameObject()))) return letterboxed(screen, rt);
    ScreenRect own = layoutRect(rt);
    // The frame's rectangle on the reference screen (lo, size) and on the actual one.
    Vec2 frameLo, frameSize, screenLo, screenSize_;
    float k;
    if (parent) {
        // The parent's drawn rectangle comes from this same function, so nested frames resolve
        // from the outermost inwards, and the parent's scale passes down unchanged.
        ScreenRect pl = layoutRect(*parent), ps = layoutOn(screen, *parent);
        frameLo = pl.centre - pl.size * 0.5f;
        frameSize = pl.size;
        screenLo = ps.centre - ps.size * 0.5f;
        screenSize_ = ps.size;
        k = ps.scale;
    } else {
        frameLo = Vec2(0);
        frameSize = screen.reference;
        if (a->safeArea) {
            SafeArea safe = screen.safeArea();
            screenLo = safe.origin;
            screenSize_ = safe.size;
        } else {
            screenLo = Vec2(0);
            screenSize_ = screen.size;
        }
        k = ui::anchoredScale(screen);
    }
    // Sorting per axis accepts min and max in either order; without an anchor of its own, both
    // lines sit at the middle of the parent.
    Vec2 lo = a ? glm::min(a->min, a->max) : Vec2(0.5f), hi = a ? glm::max(a->min, a->max) : Vec2(0.5f);
    ScreenRect out{own.centre, own.size, k};
    for (int i = 0; i < 2; ++i) {
        // Example: a frame grows from 0..800 to 0..1600 with k = 1.5, both lines at 1, the
        // rectangle at 700..780. Then dLo is 800 - 100 * 0.5 = 750 and dHi is 800 - 20 * 0.5 =
        // 790, giving 1450..1570: size and right margin are both 1.5 times as large.
        float aLo = frameLo[i] + lo[i] * frameSize[i], aHi = frameLo[i] + hi[i] * frameSize[i];
        float bLo = screenLo[i] + lo[i] * screenSize_[i], bHi = screenLo[i] + hi[i] * screenSize_[i];
        float eLo = own.centre[i] - own.size[i] * 0.5f, eHi = own.centre[i] + own.size[i] * 0.5f;
        // How far each edge moves: with its anchor line, plus its distance from the line
        // scaled. Written as moves, a rectangle on an unchanged frame stays exactly put.
        float dLo = (bLo - aLo) + (eLo - aLo) * (k - 1), dHi = (bHi - aHi) + (eHi - aHi) * (k - 1);
        out.centre[i] = own.centre[i] + (dLo + dHi) * 0.5f;
        out.size[i] = std::max(0.0f, own.size[i] + dHi - dLo);
    }
    return out;
}

} // namespace

ScreenRect ui::layout(const RectTransform& rt) {
    // Asked for every UI element several times a frame: the screen is looked up once, and a
    // game without anchors asks nothing more than the letterbox.
    Screen screen = currentScreen();
    return screen.anchored > 0 ? layoutOn(screen, rt) : letterboxed(screen, rt);
}

std::optional<ScreenRect> ui::clipOf(const GameObject& o) {
    std::optional<ScreenRect> clip;
    Screen screen;
    bool looked = false;
    // The walk begins at the parent: a mask clips descendants, not its own element.
    for (Transform* t = o.transform().parent(); t; t = t->parent()) {
        GameObject& g = t->gameObject();
        auto* m = g.getComponent<RectMask>();
        auto* rt = g.getComponent<RectTransform>();
        if (!m || !m->enabled() || !rt || !rt->enabled()) continue;
        if (!looked) screen = currentScreen(), looked = true;
        ScreenRect r = screen.anchored > 0 ? layoutOn(screen, *rt) : letterboxed(screen, *rt);
        if (!clip) {
            clip = r;
            continue;
        }
        Vec2 lo = glm::max(clip->centre - clip->size * 0.5f, r.centre - r.size * 0.5f);
        Vec2 hi = glm::min(clip->centre + clip->size * 0.5f, r.centre + r.size * 0.5f);
        // Masks that don't overlap leave an empty rectangle instead of a negative size: 0..100 and
        // 150..200 give lo = hi = 150.
        hi = glm::max(hi, lo);
        clip->centre = (lo + hi) * 0.5f;
        clip->size = hi - lo;
    }
    return clip;
}

int ui::layerOf(const GameObject& o) {
    // The nearest enabled layer replaces outer ones; their orders don't add up.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (auto* l = t->gameObject().getComponent<UiLayer>(); l && l->enabled()) return l->order;
    return 0;
}

std::vector<GameObject*> ui::drawOrder(const SceneGraph& graph) {
    std::vector<std::pair<int, GameObject*>> items;
    for (auto& o : graph.objects())
        if (o->getComponent<RectTransform>()) items.emplace_back(layerOf(*o), o.get());
    // The sort must be stable: objects of equal layer have to keep the graph's order.
    std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    out.reserve(items.size());
    for (auto& [layer, o] : items)
        out.push_back(o);
    return out;
}

void RectAnchor::awake() {
    if (auto* s = Context::current().find<Screen>()) ++s->anchored;
}

void RectAnchor::onDestroy() {
    if (auto* s = Context::current().find<Screen>()) --s->anchored;
}

void RectAnchor::reflect(TypeBuilder<RectAnchor>& t) {
    t.module("engine")
        .summary("anchors a UI rectangle to a corner, an edge or the centre of its frame, or stretches it")
        .setting("min", &RectAnchor::min)
        .check(checkFractions)
        .setting("max", &RectAnchor::max)
        .check(checkFractions)
        .setting("safeArea", &RectAnchor::safeArea);
}

void RectMask::reflect(TypeBuilder<RectMask>& t) {
    t.module("engine").summary("clips a UI element's descendants to its rectangle");
}

void UiLayer::reflect(TypeBuilder<UiLayer>& t) {
    t.module("engine")
        .summary("a UI element's draw layer: higher layers draw above and take the pointer first")
        .setting("order", &UiLayer::order);
}

void registerLayoutTypes(Registry& reg) {
    registerType<RectAnchor>(reg);
    registerType<RectMask>(reg);
    registerType<UiLayer>(reg);
}

} // namespace wf
