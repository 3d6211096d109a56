/*
 * Turns the mouse state into component hooks, button clicks and gestures, and holds the reflection
 * of the UI types. processMouse() finds the object under the pointer, moves the hover to it and
 * then starts, ends or continues a press; press() and release() drive the same beginPress() and
 * finishPress() from code. pressed_, pressPos_ and pressFrame_ carry a press from its beginning to
 * its end, and the scope limits which objects take part. Rectangles come from ui::layout(), so
 * hits are tested where elements are laid out on the actual screen.
 */
#include "engine/ui/ui.h"

#include "engine/core/context.h"
#include "engine/core/graph.h"
#include "engine/gesture/gesture.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/camera_image.h"
#include "engine/ui/layout.h"
#include "engine/ui/touch_stick.h"

#include <algorithm>

namespace wf {

float uiSizeScale() {
    return ui::letterbox(currentScreen()).k;
}

Vec2 uiToScreen(Vec2 p) {
    // Reference point (400, 300) of 800x600 on a 1600x900 screen becomes (200, 0) + 1.5 * (400,
    // 300) = (800, 450). Anchors play no part here.
    ui::Letterbox b = ui::letterbox(currentScreen());
    return b.offset + p * b.k;
}

ScreenRect RectTransform::screenRect() const {
    return ui::layout(*this);
}

namespace {
bool inside(const ScreenRect& r, Vec2 p);
} // namespace

bool RectTransform::contains(const Vec2& p) const {
    return inside(screenRect(), p);
}

void Button::click() {
    // Both a pointer release and the reflected Click operation come through here, so
    // `interactable` holds for both.
    if (interactable) runBindings(onClick);
}

namespace {

/// Whether an object takes pointer events itself: a button, gesture bindings, or a
/// component with a pointer hook.
bool takesPointer(const GameObject& o) {
    if (o.getComponent<Button>() || o.getComponent<GestureBindings>()) return true;
    for (auto& c : o.components())
        if (c->type().hooks & kHookPointer) return true;
    return false;
}

/// The UI element that a press on `hit` goes to: the nearest one, itself included, that
/// takes pointer events; `hit` itself when none does.
GameObject* handlerFor(GameObject* hit) {
    // A press on a picture inside a button thus reaches the button. Ancestors without a
    // RectTransform are passed over even if they have pointer hooks.
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (o.getComponent<RectTransform>() && takesPointer(o)) return &o;
    }
    return hit;
}

bool inside(const ScreenRect& r, Vec2 p) {
    Vec2 h = r.size * 0.5f;
    return p.x >= r.centre.x - h.x && p.x <= r.centre.x + h.x && p.y >= r.centre.y - h.y &&
           p.y <= r.centre.y + h.y;
}

/// Whether a point lies on an element where its masks leave it; a stick answers inside its
/// round base only, not in the corners of its square.
bool hitsTarget(const RectTransform& rt, const TouchStick* stick, Vec2 p) {
    // Run for every target every frame (the hover): the rectangle is laid out once.
    ScreenRect r = rt.screenRect();
    if (!inside(r, p)) return false;
    if (stick && glm::length(p - r.centre) > std::min(r.size.x, r.size.y) * 0.5f) return false;
    std::optional<ScreenRect> clip = ui::clipOf(rt.gameObject());
    return !clip || inside(*clip, p);
}

} // namespace

void PointerDispatch::setScope(GameObject* root) {
    // The new scope is stored before the tests below, so they judge by it. A press left outside
    // ends with `over` false: it gets onPointerUp but neither a click nor a gesture.
    scope_.reset(root);
    scoped_ = root != nullptr;
    if (GameObject* o = pressed_.get(); o && !inScope(o))
        finishPress(o, false, Context::current().get<Input>().mousePosition());
    if (GameObject* h = hovered_.get(); h && !inScope(h)) {
        if (auto* b = h->getComponent<Button>()) b->hovered = false;
        hovered_.reset();
    }
}

bool PointerDispatch::inScope(GameObject* o) const {
    if (!scoped_) return true;
    // If the root no longer resolves while scoped_ is set, nothing is in scope, rather than
    // everything; setScope(nullptr) lifts the limit.
    GameObject* root = scope_.get();
    for (Transform* t = &o->transform(); t && root; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

GameObject* PointerDispatch::pick(const Vec2& p) const {
    if (GameObject* ui = pickUi(p)) return ui;
    if (!Context::current().graph() || scoped_) return nullptr;
    if (Camera* cam = Camera::main()) {
        if (auto hit = physics::raycast(cam->screenPointToRay(p))) return &hit->collider->gameObject();
    }
    return nullptr;
}

GameObject* PointerDispatch::pickUi(const Vec2& p) const {
    const SceneGraph* graph = Context::current().graph();
    if (!graph) return nullptr;
    const SceneGraph& scene = *graph;
    // The sorted list is kept between calls and rebuilt when the scene or its list stamp differs.
    // Activity, enabled state and geometry are not stored in it; the loop below tests them at each
    // pick.
    if (&scene != targetsScene_ || scene.space().listStamp() != targetsStamp_) {
        targets_.clear();
        auto& objs = scene.objects();
        // Topmost UI element: the last drawn, i.e. the last in the engine's order. Only
        // elements that draw or react take the pointer.
        for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
            GameObject* o = it->get();
            auto* rt = o->getComponent<RectTransform>();
            if (rt &&
                (o->getComponent<Image>() || o->getComponent<Button>() || o->getComponent<CameraImage>()))
                targets_.push_back({o, rt, o->getComponent<TouchStick>(), ui::layerOf(*o)});
        }
        // Higher layers first; within one, the engine's order backwards, as drawn.
        std::stable_sort(targets_.begin(), targets_.end(),
                         [](const Target& a, const Target& b) { return a.layer > b.layer; });
        targetsScene_ = &scene;
        targetsStamp_ = scene.space().listStamp();
    }
    for (const Target& t : targets_)
        if (t.object->activeInHierarchy() && t.rect->enabled() && hitsTarget(*t.rect, t.stick, p)) {
            GameObject* o = handlerFor(t.object);
            // The topmost hit ends the search even when its handler is out of scope, so it shields
            // what lies under it.
            return inScope(o) ? o : nullptr;
        }
    return nullptr;
}

Vec2 PointerDispatch::screenCentre(GameObject* o) const {
    if (auto* rt = o->getComponent<RectTransform>()) return rt->screenRect().centre;
    if (Camera* cam = Camera::main()) {
        Vec3 s = cam->worldToScreenPoint(o->transform().position());
        return {s.x, s.y};
    }
    return screenSize() * 0.5f;
}

void PointerDispatch::deliver(GameObject* o, void (Component::*hook)()) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return;
    // A hook may drop the last other reference to the object or change its component list, hence
    // the owning pointer and the index loop that reads size() each round.
    std::shared_ptr<GameObject> hold = o->shared_from_this();
    auto& comps = o->components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->enabled() && c->started()) (c->*hook)();
    }
}

void PointerDispatch::press(GameObject* o) {
    if (!o || !inScope(o)) return;
    Vec2 c = screenCentre(o);
    // The mouse moves before the hooks run because they may read it: TouchStick::follow() takes
    // its offset from the mouse position, so a stick with a RectTransform starts centred when
    // pressed this way.
    Context::current().get<Input>().mouseMove(c);
    beginPress(o, c);
}

void PointerDispatch::beginPress(GameObject* o, Vec2 p) {
    Context& e = Context::current();
    pressed_.reset(o);
    // dragPressed() skips this frame, so a press and its first drag never share one; pressPos_ is
    // the start a swipe is measured from.
    pressFrame_ = e.frame();
    pressPos_ = p;
    if (auto* b = o->getComponent<Button>()) b->pressed = true;
    deliver(o, &Component::onPointerDown);
}

void PointerDispatch::release(GameObject* o) {
    if (!o || !inScope(o)) return;
    finishPress(o, true, Context::current().get<Input>().mousePosition());
}

void PointerDispatch::finishPress(GameObject* o, bool over, Vec2 p) {
    Context& e = Context::current();
    // Hooks run first, so one that disables the button or deactivates the object prevents the
    // click.
    deliver(o, &Component::onPointerUp);
    // A button clicks only when released over itself.
    if (auto* b = o->getComponent<Button>()) {
        b->pressed = false;
        if (over && b->enabled() && o->activeInHierarchy()) b->click();
    }
    if (auto* g = o->getComponent<GestureBindings>(); g && over) {
        Gesture rec{"tap", p, p - pressPos_};
        // Pressing at (100, 100) and releasing at (130, 140) moves by (30, 40), length 50, which
        // already is a swipe.
        if (glm::length(rec.delta) >= 50.0f) {
            rec.kind = "swipe";
        } else if (lastTapObj_.get() == o && e.time() - lastTapTime_ <= 0.3) {
            rec.kind = "doubleTap";
            // Forgetting the object makes a quick third tap a plain tap again. The first tap of
            // the pair was already handled as a tap of its own.
            lastTapObj_.reset();
        } else {
            lastTapObj_.reset(o);
            lastTapTime_ = e.time();
        }
        if (g->enabled()) g->fire(rec);
    }
    // A hook, click or binding above may have begun a press on another object, which must survive.
    if (pressed_.get() == o) pressed_.reset();
}

void PointerDispatch::processMouse() {
    Input& in = Context::current().get<Input>();
    Vec2 p = in.mousePosition();
    // Only a press or a release needs the scene object under the mouse; the hover state
    // of the other frames is drawn on UI buttons alone.
    const bool edge = in.mouseDownThisFrame() || in.mouseUpThisFrame();
    GameObject* over = edge ? pick(p) : pickUi(p);
    if (auto* old = hovered_.get())
        if (auto* b = old->getComponent<Button>()) b->hovered = false;
    hovered_.reset(over);
    if (over)
        if (auto* b = over->getComponent<Button>()) b->hovered = true;
    if (in.mouseDownThisFrame()) {
        if (over) beginPress(over, p);
    } else if (in.mouseUpThisFrame()) {
        // `over` is a handler as well, so sliding from a button's picture to its bare edge still
        // clicks, while releasing elsewhere makes neither a click nor a gesture.
        if (GameObject* o = pressed_.get()) finishPress(o, over == o, p);
    }
    // Runs last: a release has cleared pressed_ by now, so the released object gets no drag after
    // its onPointerUp.
    dragPressed();
}

void PointerDispatch::dragPressed() {
    GameObject* o = pressed_.get();
    if (!o || Context::current().frame() == pressFrame_) return;
    deliver(o, &Component::onPointerDrag);
}

bool ui::takesTap(Vec2 p) {
    auto* d = Context::current().find<PointerDispatch>();
    return d && d->uiTakesTaps && d->pickUi(p);
}

void GestureBindings::fire(const Gesture& g) {
    const Bindings& list = g.kind == "swipe" ? onSwipe : g.kind == "doubleTap" ? onDoubleTap : onTap;
    // The gesture is written into a copy, so the stored bindings keep their own arguments, and
    // only operations that take a gesture receive it.
    Bindings copy = list;
    for (auto& b : copy)
        if (b.op && b.op->arg == ArgKind::Gesture) b.arg = g;
    runBindings(copy);
}

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.module("engine")
        .summary("a UI rectangle: position is its centre in screen pixels")
        .setting("size", &RectTransform::size);
}

void Image::reflect(TypeBuilder<Image>& t) {
    t.module("engine")
        .summary("a coloured (or pictured) UI rectangle")
        .setting("color", &Image::color)
        .setting("sprite", &Image::sprite);
}

void Text::reflect(TypeBuilder<Text>& t) {
    t.module("engine")
        .summary("a UI text label")
        .setting("text", &Text::text)
        .setting("fontSize", &Text::fontSize)
        .setting("color", &Text::color)
        .setting("alignment", &Text::alignment);
}

void Button::reflect(TypeBuilder<Button>& t) {
    t.module("engine")
        .summary("a UI button that runs its onClick bindings")
        .setting("interactable", &Button::interactable)
        .setting("onClick", &Button::onClick)
        .op("Click", &Button::click);
}

void GestureBindings::reflect(TypeBuilder<GestureBindings>& t) {
    t.module("engine")
        .summary("calls bound operations on tap, double tap or swipe")
        .setting("onTap", &GestureBindings::onTap)
        .setting("onDoubleTap", &GestureBindings::onDoubleTap)
        .setting("onSwipe", &GestureBindings::onSwipe);
}

void registerUiTypes(Registry& reg) {
    registerType<RectTransform>(reg);
    // Brings in RectAnchor, RectMask and UiLayer, so a caller of this function need not register
    // them separately.
    registerLayoutTypes(reg);
    registerType<CameraImage>(reg);
    registerType<Image>(reg);
    registerType<Text>(reg);
    registerType<Button>(reg);
    registerType<GestureBindings>(reg);
    registerType<TouchStick>(reg);
}

} // namespace wf
