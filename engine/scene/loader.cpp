/*
 * Turns the text of a project folder into descriptions, gathering problems as faults instead of
 * stopping at the first. Control runs from loadProject through readContentFile (bytes and limits),
 * parseYaml (text to Value tree, repeated keys) and parseScene with its recursive parseObject,
 * which empties the tree into the descriptions. A Ctx carries the file name and the shared fault
 * list down that path, and guarded turns a conversion's exception into an entry of that list.
 * Success is judged by whether the list grew, so callers compare its size before and after. Trial
 * builds in checkScenes come last, because they need descriptions that parsed without faults.
 */
#include "engine/scene/loader.h"

#include "engine/core/text.h"
#include "engine/scene/asset_uses.h"

#include "engine/core/reflect.h"
#include "engine/scene/yaml_reader.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace wf {

namespace fs = std::filesystem;

namespace {

// What the parse functions share for one file. The fault list belongs to the caller and must
// outlive this; notes may be null, in which case remarks are dropped, as happens for game.yaml.
struct Ctx {
    std::string file;
    std::vector<LoadFault>& faults;
    std::vector<LoadFault>* notes = nullptr;
    void fault(int line, const std::string& msg) { faults.push_back({file, line, msg}); }
    void note(int line, const std::string& msg) {
        if (notes) notes->push_back({file, line, msg});
    }
};

// Runs one conversion and records a ValueError as a fault, so the caller goes on to the next key
// and a file's errors surface together. The error's own line wins; a line of 0 means the thrower
// had none, and the caller's line is used. Other exception types pass through.
template <class F> void guarded(Ctx& c, int line, F&& f) {
    try {
        f();
    } catch (const ValueError& e) {
        c.fault(e.line ? e.line : line, e.what());
    }
}

// Takes the field values out of `v` (the tree is thrown away after): a copy of each would
// cost an allocation or two.
void parseObject(Value& v, ObjectDesc& o, Ctx& c, std::set<std::string>& ids) {
    // Set before the kind is tested, so even a refused object keeps its place in the file.
    o.line = v.line;
    if (v.kind != Value::Kind::Map) {
        c.fault(v.line, "an object must be a mapping with at least a name");
        return;
    }
    static const std::set<std::string> keys = {"name",     "id",       "tag",   "layer",      "active",
                                               "position", "rotation", "scale", "components", "children"};
    // The fault is placed on the value's line, and the remaining keys are still read.
    for (auto& [k, val] : v.entries)
        if (!keys.count(k)) c.fault(val.line, "unknown object key '" + k + "'");
    const Value* name = v.get("name");
    if (!name || name->kind != Value::Kind::Scalar) {
        c.fault(v.line, "object needs a name");
    } else {
        o.name = name->text;
    }
    // The id falls back to the name, so two objects both named 'Coin' with no id of their own
    // collide. An id that fails to convert also leaves the name in place.
    o.id = o.name;
    if (auto* id = v.get("id")) guarded(c, id->line, [&] { o.id = valueToString(*id); });
    // The set is shared with the recursive calls for children, so an id must be unique across the
    // whole tree, not just among siblings. An empty id, as a nameless object has, is left out, or
    // each further nameless one would add a second fault about a duplicate.
    if (!o.id.empty() && !ids.insert(o.id).second)
        c.fault(v.get("id") ? v.get("id")->line : v.line, "duplicate id '" + o.id + "'");
    // TEMPLATE#N is the id of the Nth instance of a template: a file's object never takes one.
    if (std::size_t hash = o.id.rfind('#');
        hash != std::string::npos && hash + 1 < o.id.size() &&
        o.id.find_first_not_of("0123456789", hash + 1) == std::string::npos)
        c.fault(v.get("id") ? v.get("id")->line : v.line,
                "id '" + o.id + "' has the form of an instance's id (TEMPLATE#N): give it another");
    if (auto* t = v.get("tag")) guarded(c, t->line, [&] { o.tag = valueToString(*t); });
    if (auto* l = v.get("layer"))
        guarded(c, l->line, [&] {
            o.layer = valueToInt(*l);
            // Thrown rather than recorded directly, so that guarded reports it in the same way as
            // a value that is no integer. 31 passes, 32 is a fault.
            if (o.layer < 0 || o.layer > 31) throw ValueError(l->line, "layer must be 0..31");
        });
    if (auto* a = v.get("active")) guarded(c, a->line, [&] { o.active = valueToBool(*a); });
    if (auto* p = v.get("position")) guarded(c, p->line, [&] { o.position = valueToVec3(*p); });
    if (auto* r = v.get("rotation")) guarded(c, r->line, [&] { o.rotation = valueToVec3(*r); });
    if (auto* s = v.get("scale")) guarded(c, s->line, [&] { o.scale = valueToVec3(*s); });
    if (auto* comps = v.get("components"); comps && !comps->isNull()) {
        if (comps->kind != Value::Kind::List) {
            c.fault(comps->line, "components must be a list");
        } else {
            for (auto& cv : comps->items) {
                // A component that fails here or in the type lookup is dropped whole, its fields
                // unexamined, since they can be judged only against a known type. The loop goes on
                // with the next component.
                if (cv.kind != Value::Kind::Map || !cv.get("type")) {
                    c.fault(cv.line, "a component needs a type");
                    continue;
                }
                ComponentDesc cd;
                cd.line = cv.line;
                std::string type = cv.get("type")->text;
                cd.info = Registry::get().find(type);
                if (!cd.info) {
                    c.fault(cv.get("type")->line, "unknown component type '" + type + "'");
                    continue;
                }
                for (auto& [k, val] : cv.entries) {
                    if (k == "type") continue;
                    if (k == "enabled") {
                        // The init-capture gives the lambda an ordinary reference: before C++20 a
                        // structured binding cannot be captured by name. The other lambdas over
                        // map entries do the same.
                        guarded(c, val.line, [&, &val = val] { cd.enabled = valueToBool(val); });
                        continue;
                    }
                    const FieldInfo* f = cd.info->field(k);
                    if (!f) {
                        c.fault(val.line, "unknown field '" + k + "' on " + type);
                        continue;
                    }
                    // The check answers with an empty string for a good value and otherwise with
                    // the end of a sentence, which is put after 'type.key'. It runs before the
                    // working-state test below, so a bad value is a fault even in a field whose
                    // value is then ignored.
                    if (f->check) {
                        guarded(c, val.line, [&, &k = k, &val = val] {
                            std::string why = f->check(val);
                            if (!why.empty()) c.fault(val.line, type + "." + k + " " + why);
                        });
                    }
                    if (!f->setting) {
                        // Working state is the component's own; like a private field of the
                        // engines this design comes from, a value in the file is ignored.
                        c.note(val.line, "'" + k + "' of " + type +
                                             " is working state; the value in the file is ignored");
                        continue;
                    }
                    // Moves the value out of the tree, so this entry must not be read afterwards.
                    // The FieldInfo pointer is stored with it, which spares later code a second
                    // lookup by name.
                    cd.fields.emplace_back(f, std::move(val));
                }
                o.components.push_back(std::move(cd));
            }
        }
    }
    if (auto* ch = v.get("children"); ch && !ch->isNull()) {
        if (ch->kind != Value::Kind::List) {
            c.fault(ch->line, "children must be a list");
        } else {
            for (auto& cv : ch->items) {
                ObjectDesc child;
                // A child is kept even when it has faults, so its own children and components are
                // reported in the same pass.
                parseObject(cv, child, c, ids);
                o.children.push_back(std::move(child));
            }
        }
    }
}

void parseScene(Value& root, SceneDesc& out, Ctx& c) {
    // Tested before the kind, or a file with no content would be refused for not being a mapping.
    if (root.isNull()) return; // an empty scene
    if (root.kind != Value::Kind::Map) {
        c.fault(root.line, "a scene file must be a mapping with 'objects'");
        return;
    }
    for (auto& [k, val] : root.entries)
        if (k != "objects" && k != "templates" && k != "materials")
            c.fault(val.line, "unknown scene key '" + k + "'");
    std::set<std::string> ids;
    // Appends to the given list rather than replacing it, and treats a key with a null value like
    // an absent one.
    auto list = [&](const char* key, std::vector<ObjectDesc>& into, std::set<std::string>& idset) {
        Value* v = root.get(key);
        if (!v || v->isNull()) return;
        if (v->kind != Value::Kind::List) {
            c.fault(v->line, std::string(key) + " must be a list");
            return;
        }
        for (auto& ov : v->items) {
            ObjectDesc o;
            parseObject(ov, o, c, idset);
            into.push_back(std::move(o));
        }
    };
    list("objects", out.objects, ids);
    std::set<std::string> templateIds;
    if (Value* tv = root.get("templates"); tv && tv->kind == Value::Kind::List) {
        for (auto& ov : tv->items) {
            ObjectDesc o;
            // A fresh set for each template lets two templates both contain a child 'body', and
            // lets a template reuse an id found among the scene's objects. The roots' ids are
            // compared with each other separately, through templateIds.
            std::set<std::string> local; // ids inside a template are its own
            parseObject(ov, o, c, local);
            if (!templateIds.insert(o.id).second) c.fault(ov.line, "duplicate template id '" + o.id + "'");
            out.templates.push_back(std::move(o));
        }
    } else if (tv && !tv->isNull()) {
        c.fault(tv->line, "templates must be a list");
    }
    if (const Value* mv = root.get("materials"); mv && !mv->isNull()) {
        if (mv->kind != Value::Kind::List) {
            c.fault(mv->line, "materials must be a list");
        } else {
            std::set<std::string> mids;
            for (auto& m : mv->items) {
                MaterialDesc md;
                md.line = m.line;
                if (m.kind != Value::Kind::Map || !m.get("id")) {
                    c.fault(m.line, "a material needs an id");
                    continue;
                }
                for (auto& [k, val] : m.entries) {
                    // Guarded key by key: with a bad color, the texture and shader of the same
                    // material are still read, and an unknown key takes the same route to the
                    // fault list.
                    guarded(c, val.line, [&, &k = k, &val = val] {
                        if (k == "id")
                            md.id = valueToString(val);
                        else if (k == "color")
                            md.color = valueToColor(val);
                        else if (k == "texture")
                            md.texture = valueToString(val);
                        else if (k == "shader")
                            md.shader = valueToString(val);
                        else
                            throw ValueError(val.line, "unknown material key '" + k + "'");
                    });
                }
                if (!mids.insert(md.id).second) c.fault(m.line, "duplicate material id '" + md.id + "'");
                out.materials.push_back(std::move(md));
            }
        }
    }
}

// A key given twice in one mapping is a slip that would otherwise pass unseen: only the
// first would be read.
void checkDuplicateKeys(const Value& v, Ctx& c) {
    if (v.kind == Value::Kind::List) {
        for (auto& i : v.items)
            checkDuplicateKeys(i, c);
    } else if (v.kind == Value::Kind::Map) {
        // Most maps have a handful of keys: comparing with the earlier ones beats a set.
        const bool small = v.entries.size() <= 16;
        // Holds views into the keys of v.entries, which is sound because the map is const here and
        // outlives the set. It is filled only for maps of more than 16 keys; a smaller one costs
        // at most 120 comparisons.
        std::set<std::string_view> seen;
        for (std::size_t i = 0; i < v.entries.size(); ++i) {
            const auto& [k, val] = v.entries[i];
            bool again = false;
            if (small) {
                for (std::size_t j = 0; j < i && !again; ++j)
                    again = v.entries[j].first == k;
            } else {
                again = !seen.insert(k).second;
            }
            // Each repeat after the first is reported, so a key given three times yields two
            // faults.
            if (again) c.fault(val.line, "duplicate key '" + k + "'");
            checkDuplicateKeys(val, c);
        }
    }
}

// False means that there is no tree to work on. Repeated keys add faults but still return true, so
// the caller can go on and find the other problems.
bool parseYaml(const std::string& text, Ctx& c, Value& out) {
    if (YamlFault fault; !readYaml(text, out, fault)) {
        c.fault(fault.line, "does not parse: " + fault.message);
        return false;
    }
    // Must come before the tree is handed on: parseObject moves field values out, and repeats
    // nested inside those values could no longer be found.
    checkDuplicateKeys(out, c);
    return true;
}

// At this limit one second of game time takes 10000 steps. The number is also written out in the
// fault's text in loadProject, so change both together.
constexpr double kMinFixedTimestep = 0.0001;
// The same bound stands as plain text in the 'screen' message in loadProject; keep the two in
// step.
constexpr int kMaxScreen = 100000;

// The name is joined into scenes/NAME.yaml, so it must be one path component. 'level1' and
// 'level.2' pass; 'a/b', 'a\b' and '..' do not. Both slashes are refused on every platform, which
// keeps a project portable.
bool plainSceneName(const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find_first_of("/\\") == std::string::npos &&
           n.find('\0') == std::string::npos;
}

} // namespace

Value parseValueText(const std::string& text, int line) {
    Value v;
    // Text that does not parse as YAML, such as an unclosed '[1, 2', is taken as a plain scalar
    // instead of being an error, so this function reports nothing.
    if (YamlFault fault; !readYaml(text, v, fault)) return Value::scalar(text, line);
    // Only the top value gets the caller's line; values nested in it keep the lines counted within
    // the text itself.
    v.line = line;
    return v;
}

// Returns no verdict: compare the size of `faults` before and after. Parsed objects are appended
// to `out`, so pass a fresh description.
void parseSceneText(const std::string& text, const std::string& file, SceneDesc& out,
                    std::vector<LoadFault>& faults, std::vector<LoadFault>* notes) {
    Ctx c{file, faults, notes};
    out.file = file;
    Value root;
    if (parseYaml(text, c, root)) parseScene(root, out, c);
}

void checkScenes(const ProjectDesc& project, std::vector<LoadFault>& faults) {
    for (auto& [name, desc] : project.sceneDescs) {
        // Measured anew for each scene, so a fault in one does not keep the templates of the next
        // from being tried.
        std::size_t before = faults.size();
        // Built without waking anything: only references and values are checked.
        ObjectSpace space;
        // The space is declared first and so destroyed after the scene that uses it. Each scene
        // gets its own, and nothing carries over from one trial build to the next.
        Scene s(desc, project.buildIndexOf(name), space);
        s.build(faults);
        // Templates are instantiated only into a scene that built without faults. Their trial id
        // ends in '#0', a form parseObject refuses to objects in a file, so it cannot clash with
        // one of theirs.
        if (faults.size() != before) continue;
        for (auto& t : desc.templates)
            s.instantiate(t, t.id + "#0", faults);
    }
}

bool readContentFile(const std::string& path, std::string& text, LoadFault& fault) {
    // Clears whatever the caller had in `fault`. The empty message stays for a missing file, a
    // folder or a failed open, and loadProject supplies its own words for those.
    fault = {path, 0, ""};
    std::error_code ec;
    auto st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return false;
    if (!fs::is_regular_file(st)) {
        // A folder opens but reads as empty; a pipe or a device may block or never end.
        if (!fs::is_directory(st)) fault.message = "not a regular file (a pipe or a device): name a file";
        return false;
    }
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return false;
    // Tested before opening, so an oversized file is not pulled into memory. Exactly 64 MB still
    // passes, and the shift by 20 turns the byte limit back into the 64 of the message.
    if (size > kMaxContentBytes) {
        fault.message = "larger than " + std::to_string(kMaxContentBytes >> 20) + " MB: not read";
        return false;
    }
    // Binary mode keeps the bytes as they are on disk, with no line-end translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    // For an empty file this sets the fail bit on `ss`, which does not matter: str() still gives
    // the empty text, and the read succeeds.
    ss << in.rdbuf();
    // Assigned before the last two checks, so after a false return `text` may hold content that
    // was refused.
    text = ss.str();
    if (text.size() > kMaxContentBytes) { // grew while it was read
        fault.message = "larger than " + std::to_string(kMaxContentBytes >> 20) + " MB: not read";
        return false;
    }
    if (std::size_t at = firstInvalidUtf8(text); at != std::string::npos) {
        static const char* hex = "0123456789ABCDEF";
        auto byte = static_cast<unsigned char>(text[at]);
        fault.line =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        fault.message = std::string("not UTF-8 text (byte 0x") + hex[byte >> 4] + hex[byte & 15] +
                        "): save the file as UTF-8";
        return false;
    }
    return true;
}

bool loadProject(const std::string& dir, ProjectDesc& out, std::vector<LoadFault>& faults, bool checkAssets) {
    // Faults already in the caller's list do not count against this load; the result compares
    // against this size.
    std::size_t before = faults.size();
    out = ProjectDesc{};
    out.dir = dir;
    std::string gamePath = (fs::path(dir) / "game.yaml").string();
    Ctx c{gamePath, faults};
    std::string text;
    if (LoadFault why; !readContentFile(gamePath, text, why)) {
        if (why.message.empty())
            why.message = "cannot read the project file (is --project a folder with game.yaml?)";
        faults.push_back(why);
        return false;
    }
    Value root;
    if (!parseYaml(text, c, root)) return false;
    if (root.kind != Value::Kind::Map) {
        c.fault(root.line, "game.yaml must be a mapping with 'scenes'");
        return false;
    }
    // The line of each build-list entry: a repeated 'scenes' key adds to the list, so the
    // first key's list does not hold them all.
    std::vector<int> sceneLines;
    for (auto& [k, v] : root.entries) {
        // One guard per key: a bad title does not keep the scenes from being read.
        guarded(c, v.line, [&, &k = k, &v = v] {
            if (k == "title")
                out.title = valueToString(v);
            else if (k == "fixedTimestep") {
                out.fixedTimestep = valueToDouble(v);
                // Zero and negative values get their own message; 0.00005 passes here and fails
                // the minimum below.
                if (out.fixedTimestep <= 0) throw ValueError(v.line, "fixedTimestep must be positive");
                // Every frame runs dt / fixedTimestep steps: a tinier step never finishes one.
                if (out.fixedTimestep < kMinFixedTimestep)
                    throw ValueError(v.line, "fixedTimestep must be at least 0.0001 seconds");
            } else if (k == "queriesHitTriggers")
                out.queriesHitTriggers = valueToBool(v);
            else if (k == "uiTakesTaps")
                out.uiTakesTaps = valueToBool(v);
            else if (k == "maxObjects") {
                out.maxObjects = valueToInt(v);
                if (out.maxObjects < 1) throw ValueError(v.line, "maxObjects must be at least 1");
            } else if (k == "screen") {
                const std::string what = "screen must be [width, height] in whole pixels, each 1..100000";
                if (v.kind != Value::Kind::List || v.items.size() != 2) throw ValueError(v.line, what);
                // Converts one side and rethrows a failure with the element's own line, so [1280,
                // wide] points at 'wide' and states the expected form along with the converter's
                // reason.
                auto pixels = [&](const Value& e) {
                    int n = 0;
                    try {
                        n = valueToInt(e);
                    } catch (const ValueError& err) {
                        throw ValueError(e.line, what + "; " + err.what());
                    }
                    if (n < 1 || n > kMaxScreen) throw ValueError(e.line, what);
                    return n;
                };
                out.screenWidth = pixels(v.items[0]);
                out.screenHeight = pixels(v.items[1]);
            } else if (k == "scenes") {
                if (v.kind != Value::Kind::List || v.items.empty())
                    throw ValueError(v.line, "scenes must be a non-empty list of scene names");
                std::set<std::string> seen;
                for (auto& s : v.items) {
                    std::string n = valueToString(s);
                    if (!plainSceneName(n))
                        c.fault(s.line, "scene name '" + n + "' must be a plain name (a file in scenes/)");
                    else if (!seen.insert(n).second)
                        c.fault(s.line, "scene '" + n + "' is listed twice");
                    // Faulty names are kept too, and the line is pushed right after, so scenes[i]
                    // and sceneLines[i] stay paired for the second pass. An entry that fails to
                    // convert throws before both pushes and ends the list there.
                    out.scenes.push_back(n);
                    sceneLines.push_back(s.line);
                }
            } else
                throw ValueError(v.line, "unknown key '" + k + "'");
        });
    }
    // Asks whether the key is present, not whether names were gathered: a 'scenes' key with a bad
    // value has already been reported above.
    if (!root.get("scenes")) c.fault(root.line, "game.yaml needs 'scenes' (the build list)");
    for (std::size_t i = 0; i < out.scenes.size(); ++i) {
        const std::string& name = out.scenes[i];
        if (!plainSceneName(name)) continue; // reported above; never read outside scenes/
        std::string path = (fs::path(dir) / "scenes" / (name + ".yaml")).string();
        SceneDesc& d = out.sceneDescs[name];
        d.name = name;
        d.file = path;
        std::string st;
        if (LoadFault why; !readContentFile(path, st, why)) {
            // A missing file is blamed on the build-list entry in game.yaml that names it; a file
            // that exists but is refused is blamed on itself.
            if (why.message.empty())
                faults.push_back({gamePath, sceneLines[i], "scene '" + name + "' has no file " + path});
            else
                faults.push_back(why);
            continue;
        }
        // Faults here do not skip the asset check below, so missing files are reported in the same
        // run. Notes go to out.notes and do not affect the result.
        parseSceneText(st, path, d, faults, &out.notes);
        if (checkAssets) {
            std::vector<AssetUse> uses;
            collectAssets(d, uses);
            for (const AssetUse& use : uses) {
                // Assets live in the project: never a file elsewhere on the machine.
                fs::path rel = fs::path(use.path).lexically_normal();
                // Normalizing first resolves inner '..' parts: 'art/../a.png' becomes 'a.png' and
                // passes, while 'art/../../a.png' becomes '../a.png' and is refused. The root-name
                // test catches Windows paths like 'C:a.png', which are not absolute. The empty
                // test must precede begin(), which may not be dereferenced on an empty path.
                if (rel.is_absolute() || rel.has_root_name() || (!rel.empty() && *rel.begin() == "..")) {
                    faults.push_back(
                        {path, use.line,
                         "asset path '" + use.path + "' leaves the project folder: name a file inside it"});
                    continue;
                }
                if (fs::exists(fs::path(dir) / use.path)) continue;
                const char* what = use.kind == AssetUse::Kind::Texture ? "texture" : "asset";
                faults.push_back(
                    {path, use.line, std::string("missing ") + what + " file '" + use.path + "'"});
            }
        }
    }
    // Skipped after any fault of this load, because a dropped component or a missing scene would
    // make the trial builds report follow-on errors.
    if (faults.size() == before) checkScenes(out, faults);
    return faults.size() == before;
}

} // namespace wf
