/*
 * Reads input scripts and plays them into an engine. Parsing checks each line against the
 * project's ids, the key names and the registered component types, reports a fault for a bad line,
 * and sorts the good actions by frame. ScriptPlayer::apply then hands the actions of a frame to
 * the input, the pointer or the objects of the active scene. It reads arguments by index without
 * testing them again, so a new action needs a branch in both places, with the checks in the
 * parser.
 */
#include "app/script.h"

#include "engine/core/numbers.h"
#include "engine/core/reflect.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/loader.h"
#include "engine/ui/ui.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace wf {

namespace fs = std::filesystem;

namespace {
// Walks the whole tree, as an action may name an object at any depth. An id used in several scenes
// is held once.
void collectIds(const std::vector<ObjectDesc>& list, std::set<std::string>& ids) {
    for (auto& o : list) {
        ids.insert(o.id);
        collectIds(o.children, ids);
    }
}

// Positions and axis values are floats; frames and fingers are counts 0..INT_MAX. A word that
// spells a number the type cannot hold says so in `why`.
bool isNumber(const std::string& s, float& out, std::string& why) {
    // A word that is no number leaves `why` alone, since the caller's own message already says
    // what was expected.
    NumberFault f = readFloat(s, out);
    if (f != NumberFault::None && f != NumberFault::NotANumber) why = "'" + s + "': " + describe(f);
    return f == NumberFault::None;
}
bool isCount(const std::string& s, int& out, std::string& why) {
    // A frame of 3000000000 is above INT_MAX (2147483647), so it is refused and `why` tells the
    // reason.
    NumberFault f = readInt(s, out, 0, INT_MAX);
    if (f != NumberFault::None && f != NumberFault::NotANumber) why = "'" + s + "': " + describe(f);
    return f == NumberFault::None;
}

// Six named keys and the letters A to Z, 32 names in all. They are compared exactly, so a
// lower-case `a` is refused.
const std::set<std::string> kKeys = [] {
    std::set<std::string> k = {"Escape", "Space", "Up", "Down", "Left", "Right"};
    for (char c = 'A'; c <= 'Z'; ++c)
        k.insert(std::string(1, c));
    return k;
}();

// Finds nothing on purpose: no scene exists while a script is parsed, and toArg is called there
// only to learn whether it throws. Object arguments do not come this way; their ids are tested by
// knownId.
class IdOnlyResolver : public Resolver {
  public:
    GameObject* object(const std::string&) override { return nullptr; }
    const ObjectDesc* objectTemplate(const std::string&) override { return nullptr; }
    std::shared_ptr<Material> material(const std::string&) override { return nullptr; }
};
} // namespace

// Returns true when this text added no fault, whatever the list held before. Good lines are added
// to `out` even when others fail, so one pass reports the faults of the whole script.
bool parseScriptText(const std::string& text, const std::string& file, const ProjectDesc& project,
                     Script& out, std::vector<LoadFault>& faults) {
    std::size_t before = faults.size();
    out.file = file;
    // Ids of all scenes are gathered, as the active scene may change during a run. Whether an
    // object is in the active scene shows only when the action is played.
    std::set<std::string> ids, templates;
    for (auto& [n, d] : project.sceneDescs) {
        collectIds(d.objects, ids);
        for (auto& t : d.templates)
            templates.insert(t.id);
    }
    // Besides the ids in the scenes, an instance of a template is accepted: `Bullet#1` is split at
    // its last '#', `Bullet` must be a template and `1` a count. Whether that instance will exist
    // cannot be known yet; apply warns if it does not. `why` is local, so a failed count here does
    // not add to the line's fault.
    auto knownId = [&](const std::string& id) {
        if (ids.count(id)) return true;
        auto hash = id.rfind('#');
        int n;
        std::string why;
        return hash != std::string::npos && templates.count(id.substr(0, hash)) &&
               isCount(id.substr(hash + 1), n, why);
    };
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // '#' starts a comment at the start of a line or after a space; inside a word it
        // belongs to an instance id such as Bullet#1.
        std::string lineText = raw;
        // In `5 press Bullet#1 # fire` the first '#' follows a letter and stays; the second
        // follows a space, so the line is cut there.
        for (std::size_t p = raw.find('#'); p != std::string::npos; p = raw.find('#', p + 1))
            if (p == 0 || raw[p - 1] == ' ' || raw[p - 1] == '\t') {
                lineText = raw.substr(0, p);
                break;
            }
        std::istringstream ls(lineText);
        std::vector<std::string> w;
        for (std::string t; ls >> t;)
            w.push_back(t);
        // Blank lines and pure comments are skipped after lineNo has counted them, so faults name
        // the line as an editor shows it.
        if (w.empty()) continue;
        // The first word of the line that spells a number out of its range, if any.
        std::string numberWhy;
        auto fault = [&](const std::string& msg) {
            faults.push_back({file, lineNo, numberWhy.empty() ? msg : msg + " (" + numberWhy + ")"});
        };
        int count = 0;
        if (!isCount(w[0], count, numberWhy)) {
            fault("expected a frame number, got '" + w[0] + "'");
            continue;
        }
        if (w.size() < 2) {
            fault("missing action after the frame number");
            continue;
        }
        ScriptAction a;
        // Copied out before the checks below, because the touch branch reads its finger number
        // into the same `count`.
        a.frame = count;
        a.line = lineNo;
        a.action = w[1];
        a.args.assign(w.begin() + 2, w.end());
        const auto& g = a.args;
        float num = 0;
        // Tests n arguments starting at index `from`; a missing one fails as a bad one does. `num`
        // keeps the last number read, which the axis branch uses.
        auto needNumbers = [&](std::size_t from, std::size_t n) {
            for (std::size_t i = from; i < from + n; ++i)
                if (i >= g.size() || !isNumber(g[i], num, numberWhy)) return false;
            return true;
        };
        // The branches below set `why` to the expected form before it is known to be needed; it is
        // used only when `ok` ends up false.
        bool ok = true;
        std::string why;
        if (a.action == "key") {
            // The size is tested first in these conditions, so that && stops before g is indexed
            // past its end.
            ok = g.size() == 2 && kKeys.count(g[0]) && (g[1] == "down" || g[1] == "up");
            why = "expected: key NAME down|up (names: Escape, Space, A..Z, Up, Down, Left, Right)";
        } else if (a.action == "axis") {
            // needNumbers must stand before the range test, as it fills `num`.
            ok = g.size() == 2 && (g[0] == "Horizontal" || g[0] == "Vertical") && needNumbers(1, 1) &&
                 std::abs(num) <= 1;
            why = "expected: axis Horizontal|Vertical VALUE (-1..1)";
        } else if (a.action == "touch") {
            static const std::set<std::string> phases = {"began", "moved", "stationary", "ended"};
            ok = g.size() == 4 && isCount(g[0], count, numberWhy) && phases.count(g[1]) && needNumbers(2, 2);
            why = "expected: touch FINGER began|moved|stationary|ended X Y";
        } else if (a.action == "mouse") {
            ok = g.size() == 3 && (g[0] == "down" || g[0] == "up" || g[0] == "move") && needNumbers(1, 2);
            why = "expected: mouse down|up|move X Y";
        } else if (a.action == "press" || a.action == "release" || a.action == "click") {
            ok = g.size() == 1;
            why = "expected: " + a.action + " ID";
            if (ok && !knownId(g[0])) {
                ok = false;
                why = "unknown object id '" + g[0] + "'";
            }
        } else if (a.action == "move") {
            ok = g.size() == 4 && needNumbers(1, 3);
            why = "expected: move ID X Y Z";
            if (ok && !knownId(g[0])) {
                ok = false;
                why = "unknown object id '" + g[0] + "'";
            }
        } else if (a.action == "call") {
            ok = g.size() >= 3;
            why = "expected: call ID TYPE OPERATION [ARG]";
            if (ok) {
                const TypeInfo* t = Registry::get().find(g[1]);
                const OpInfo* op = t ? t->op(g[2]) : nullptr;
                // Tested in the order id, type, operation, argument; the first failure gives the
                // message.
                if (!knownId(g[0]))
                    ok = false, why = "unknown object id '" + g[0] + "'";
                else if (!t)
                    ok = false, why = "unknown component type '" + g[1] + "'";
                else if (!op || !op->isPublic)
                    ok = false, why = g[1] + " has no public operation '" + g[2] + "'";
                else {
                    // An argument may be several words. They are joined again with one space, so
                    // `a   b` in the script becomes `a b`.
                    std::string argText;
                    for (std::size_t i = 3; i < g.size(); ++i)
                        argText += (i > 3 ? " " : "") + g[i];
                    // An operation that takes a gesture is treated like one without an argument:
                    // text after its name is refused.
                    bool takes = op->arg != ArgKind::None && op->arg != ArgKind::Gesture;
                    if (takes && argText.empty())
                        ok = false,
                        why = g[1] + "." + g[2] + " needs an argument (" + argKindName(op->arg) + ")";
                    else if (!takes && !argText.empty())
                        ok = false, why = g[1] + "." + g[2] + " takes no argument";
                    else if (takes) {
                        // The parsed value is kept in the action; apply converts it again, then
                        // with a resolver that knows the live scene.
                        a.arg = parseValueText(argText, lineNo);
                        if (op->arg == ArgKind::Object) {
                            if (!knownId(argText)) ok = false, why = "unknown object id '" + argText + "'";
                        } else {
                            try {
                                IdOnlyResolver r;
                                toArg(op->arg, a.arg, r);
                            } catch (const ValueError& e) {
                                ok = false;
                                why = std::string("bad argument: ") + e.what();
                            }
                        }
                    }
                }
            }
        } else {
            ok = false;
            why = "unknown action '" + a.action + "'";
        }
        if (!ok) {
            fault(why);
            continue;
        }
        out.actions.push_back(std::move(a));
    }
    // Lines may be written in any order of frames, but apply walks the list with one index and
    // needs them rising. The sort is stable so that actions of the same frame keep their written
    // order, such as a key down before its key up.
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.frame < y.frame; });
    return faults.size() == before;
}

bool parseScript(const std::string& path, const ProjectDesc& project, Script& out,
                 std::vector<LoadFault>& faults) {
    std::string text;
    if (LoadFault why; !readContentFile(path, text, why)) {
        // The general message is used only when the reader gave no reason of its own.
        if (why.message.empty()) why.message = "cannot read the input script";
        faults.push_back(why);
        return false;
    }
    return parseScriptText(text, path, project, out, faults);
}

namespace {
// Resolves ids in one live scene. It is made anew for each call action, as the active scene may
// differ from one action to the next.
class SceneIdResolver : public Resolver {
  public:
    explicit SceneIdResolver(Scene& s) : s_(s) {}
    GameObject* object(const std::string& id) override { return s_.findById(id); }
    const ObjectDesc* objectTemplate(const std::string&) override { return nullptr; }
    std::shared_ptr<Material> material(const std::string& id) override { return s_.material(id); }

  private:
    Scene& s_;
};
// Numbers were checked when the script was parsed.
float f(const std::string& s) {
    float x = 0;
    readFloat(s, x);
    return x;
}
int finger(const std::string& s) {
    int n = 0;
    readInt(s, n);
    return n;
}
} // namespace

// Gives the words of the line without its frame number, joined by single spaces, which is the form
// Recorder::add takes.
std::string actionText(const ScriptAction& a) {
    std::string t = a.action;
    for (const std::string& w : a.args)
        t += ' ' + w;
    return t;
}

std::string scriptNumber(float v) {
    // Nine significant digits tell every float apart when the script is read back.
    char buf[32];
    // For example, the float nearest 0.1 is written as 0.100000001 and reads back as that same
    // float.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Must be called with rising frame numbers, as next_ only moves forward. `applied`, if given, is
// told of an action before it takes effect, so it also hears of one whose object is then not
// found.
void ScriptPlayer::apply(Engine& e, int frame, const std::function<void(const ScriptAction&)>& applied) {
    // A click is a press in one call and its release at the start of the next, ahead of that
    // frame's own actions. The id is kept, not the pointer, because the object may be gone by
    // then; in that case nothing is released.
    for (auto& id : releaseNext_)
        if (GameObject* o = e.scene().findById(id)) e.pointer().release(o);
    releaseNext_.clear();
    Input& in = e.input();
    // A missing object gives a warning with the script's line and a null result; the callers below
    // then skip the action and the run goes on.
    auto target = [&](const ScriptAction& a) -> GameObject* {
        GameObject* o = e.scene().findById(a.args[0]);
        if (!o)
            e.warning("script line " + std::to_string(a.line) + ": no object '" + a.args[0] + "' in scene " +
                      e.scene().name());
        return o;
    };
    while (next_ < script_.actions.size() && script_.actions[next_].frame <= frame) {
        const ScriptAction& a = script_.actions[next_++];
        // An action whose frame was passed over is dropped, not played late: if the first call is
        // for frame 5, an action of frame 3 is only stepped past.
        if (a.frame < frame) continue;
        if (applied) applied(a);
        const auto& g = a.args;
        if (a.action == "key") {
            in.keyEvent(g[0], g[1] == "down");
        } else if (a.action == "axis") {
            in.setAxis(g[0], f(g[1]));
        } else if (a.action == "touch") {
            static const std::map<std::string, TouchPhase> phases = {{"began", TouchPhase::Began},
                                                                     {"moved", TouchPhase::Moved},
                                                                     {"stationary", TouchPhase::Stationary},
                                                                     {"ended", TouchPhase::Ended}};
            // The lookup with at() finds its phase because the parser accepts just these four
            // names; the two lists must be changed together.
            in.touchEvent(finger(g[0]), phases.at(g[1]), {f(g[2]), f(g[3])});
        } else if (a.action == "mouse") {
            Vec2 p{f(g[1]), f(g[2])};
            if (g[0] == "move")
                in.mouseMove(p);
            else
                in.mouseButton(g[0] == "down", p);
        } else if (a.action == "press") {
            if (GameObject* o = target(a)) e.pointer().press(o);
        } else if (a.action == "release") {
            if (GameObject* o = target(a)) e.pointer().release(o);
        } else if (a.action == "click") {
            if (GameObject* o = target(a)) {
                e.pointer().press(o);
                releaseNext_.push_back(a.args[0]);
            }
        } else if (a.action == "move") {
            if (GameObject* o = target(a)) o->transform().setPosition({f(g[1]), f(g[2]), f(g[3])});
        } else if (a.action == "call") {
            GameObject* o = target(a);
            if (!o) continue;
            Component* c = findComponentByType(o, g[1]);
            // Parsing checked that the type is registered, not that this object carries it.
            if (!c) {
                e.warning("script line " + std::to_string(a.line) + ": object '" + g[0] + "' has no " + g[1]);
                continue;
            }
            const OpInfo* op = c->type().op(g[2]);
            SceneIdResolver r(e.scene());
            // A ValueError from the conversion or from the operation itself becomes a warning, and
            // the next action is still played.
            try {
                op->invoke(*c, toArg(op->arg, a.arg, r));
            } catch (const ValueError& err) {
                e.warning("script line " + std::to_string(a.line) + ": " + err.what());
            }
        }
    }
}

} // namespace wf
