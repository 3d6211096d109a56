/*
 * Keeps a goal's count current and writes it to the labels. Trigger contacts and taps only add to
 * private tallies; update then picks one source, refreshes count and rewrites the texts, so a
 * touch or tap shows at the next update. start must run before later updates when a class counter
 * is used, because it records the starting value.
 */
#include "game/flow/goal.h"

#include "engine/core/context.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/common/carried.h"

#include <algorithm>
#include <cmath>

namespace wf {

namespace {

// The search resumes after the inserted text, so a replacement is not scanned again. The searched
// text must not be empty, or the loop would find a match forever.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

void Goal::reflect(TypeBuilder<Goal>& t) {
    t.module("flow")
        .summary("a level goal: a count from a class counter, touches, a zone or taps, against a number")
        .setting("caption", &Goal::caption)
        .setting("required", &Goal::required)
        .nonNegative()
        .setting("label", &Goal::label)
        .setting("format", &Goal::format)
        .setting("countLabel", &Goal::countLabel)
        .setting("counter", &Goal::counter)
        .setting("touchTag", &Goal::touchTag)
        .setting("hideTouched", &Goal::hideTouched)
        .setting("zoneTags", &Goal::zoneTags)
        .setting("countTaps", &Goal::countTaps)
        .state("count", &Goal::count)
        .op("OnTap", &Goal::OnTap);
}

// With count 3 and required 7, "{n} / {required}" becomes "3 / {required}" and then "3 / 7".
std::string Goal::progressText() const {
    return replaceAll(replaceAll(format, "{n}", std::to_string(count)), "{required}",
                      std::to_string(required));
}

std::string Goal::missing() const {
    return caption + " (" + countText() + ")";
}

std::string Goal::countText() const {
    return std::to_string(count) + " / " + std::to_string(required);
}

void Goal::start() {
    // Makes the count relative: a counter at 12 here and at 15 later gives 3.
    if (!counter.empty()) counterBase_ = Context::current().counter(counter);
    update();
}

void Goal::update() {
    for (auto& r : toHide_)
        if (GameObject* o = r.get()) o->setActive(false);
    toHide_.clear();
    // The first source set wins, in this order. With none set, count keeps its value.
    if (!counter.empty())
        count = Context::current().counter(counter) - counterBase_;
    else if (!touchTag.empty())
        count = touchedCount_;
    else if (!zoneTags.empty())
        count = zoneCount();
    else if (countTaps)
        count = taps_;
    if (label) label->text = progressText();
    if (countLabel) countLabel->text = countText();
}

void Goal::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (touchTag.empty() || o.tag != touchTag) return;
    // An object may enter more than once, or meet several colliders; comparing addresses counts it
    // a single time.
    bool known = std::any_of(touched_.begin(), touched_.end(),
                             [&o](const Ref<GameObject>& r) { return r.get() == &o; });
    if (known) return;
    touched_.emplace_back(&o);
    ++touchedCount_;
    // Hidden after the step: the thing's own components still hear this contact.
    if (hideTouched) toHide_.emplace_back(&o);
}

void Goal::OnTap() {
    if (countTaps) ++taps_;
}

// Recounted from scratch on each update, so the count drops when an object leaves the box, is
// picked up or is deactivated, and a met goal can become unmet. Without a BoxCollider it is 0.
int Goal::zoneCount() const {
    auto* box = gameObject().getComponent<BoxCollider>();
    if (!box) return 0;
    const Transform& t = transform();
    Vec3 centre = t.transformPoint(box->center());
    // Half extents in world units: a size of 4 at scale 2 reaches 4 units either side of the
    // centre. The comparison runs along the world axes and ignores the box's rotation; positions
    // exactly on the border count as inside.
    Vec3 half = box->size() * t.lossyScale() * 0.5f;
    int n = 0;
    for (const std::string& tag : zoneTags) {
        for (GameObject* o : world::findAllWithTag(tag)) {
            if (!o->activeInHierarchy() || carriedByPlayer(*o)) continue;
            Vec3 d = o->transform().position() - centre;
            if (std::abs(d.x) <= std::abs(half.x) && std::abs(d.y) <= std::abs(half.y) &&
                std::abs(d.z) <= std::abs(half.z))
                ++n;
        }
    }
    return n;
}

} // namespace wf
