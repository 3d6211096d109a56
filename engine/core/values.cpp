#include "engine/core/values.h"

#include "engine/core/numbers.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wf {

const Value* Value::get(const std::string& key) const {
    for (auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

std::string FieldType::describe() const {
    switch (kind) {
    case Kind::Bool:
        return "bool";
    case Kind::Int:
        return "int";
    case Kind::Float:
        return "float";
    case Kind::String:
        return "string";
    case Kind::Vec3:
        return "vector";
    case Kind::Color:
        return "color";
    case Kind::Object:
        return "object";
    case Kind::Component:
        return "component " + refType;
    case Kind::Template:
        return "template";
    case Kind::Material:
        return "material";
    case Kind::Clip:
        return "clip";
    case Kind::Shader:
        return "shader";
    case Kind::Bindings:
        return "bindings";
    case Kind::List:
        return "list of " + (elem ? elem->describe() : std::string("?"));
    case Kind::Map:
        return "map of name to " + (elem ? elem->describe() : std::string("?"));
    }
    return "?";
}

const char* argKindName(ArgKind k) {
    switch (k) {
    case ArgKind::None:
        return "none";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::String:
        return "string";
    case ArgKind::Object:
        return "object";
    case ArgKind::Gesture:
        return "gesture";
    }
    return "?";
}

const Value& needScalar(const Value& v, const char* what) {
    if (v.kind != Value::Kind::Scalar) throw ValueError(v.line, std::string("expected ") + what);
    return v;
}

namespace {
// A scalar through the number reader; `what` is the kind of value, `inRange` the same with
// its range. Quoted text is a string even when it spells a number.
template <class T, class Read> T number(const Value& v, Read read, const char* what, const char* inRange) {
    needScalar(v, what);
    T x{};
    NumberFault f = v.quoted ? NumberFault::NotANumber : read(v.text, x);
    if (f == NumberFault::None) return x;
    std::string got = ", got '" + v.text + "'";
    if (f == NumberFault::OutOfRange)
        throw ValueError(v.line, std::string(describe(f)) + ": expected " + inRange + got);
    if (f == NumberFault::NotFinite)
        throw ValueError(v.line, std::string(describe(f)) + ": expected " + what + got);
    throw ValueError(v.line, std::string("expected ") + what + got);
}
} // namespace

bool valueToBool(const Value& v) {
    needScalar(v, "true or false");
    if (!v.quoted && (v.text == "true" || v.text == "True")) return true;
    if (!v.quoted && (v.text == "false" || v.text == "False")) return false;
    throw ValueError(v.line, "expected true or false, got '" + v.text + "'");
}

int valueToInt(const Value& v) {
    return number<int>(
        v, [](std::string_view t, int& n) { return readInt(t, n); }, "an integer",
        "an integer -2147483648..2147483647");
}

float valueToFloat(const Value& v) {
    return number<float>(v, readFloat, "a number",
                         "a number that fits a float (0, or a size 1.2e-38..3.4e38)");
}

double valueToDouble(const Value& v) {
    return number<double>(v, readDouble, "a number",
                          "a number that fits a double (0, or a size 2.2e-308..1.8e308)");
}

std::string valueToString(const Value& v) {
    if (v.kind == Value::Kind::Null) return "";
    needScalar(v, "a string");
    return v.text;
}

namespace {
template <int N> void numbers(const Value& v, float* out, const char* what) {
    if (v.kind != Value::Kind::List || static_cast<int>(v.items.size()) != N)
        throw ValueError(v.line, std::string("expected ") + what);
    for (int i = 0; i < N; ++i)
        out[i] = valueToFloat(v.items[i]);
}
} // namespace

Vec3 valueToVec3(const Value& v) {
    if (v.kind == Value::Kind::List && v.items.size() == 2) {
        return {valueToFloat(v.items[0]), valueToFloat(v.items[1]), 0};
    }
    Vec3 r;
    numbers<3>(v, &r.x, "a vector [x, y, z]");
    return r;
}

Color valueToColor(const Value& v) {
    if (v.kind == Value::Kind::List && v.items.size() == 3) {
        return {valueToFloat(v.items[0]), valueToFloat(v.items[1]), valueToFloat(v.items[2]), 1};
    }
    Color c;
    numbers<4>(v, &c.x, "a colour [r, g, b, a]");
    return c;
}

Json floatJson(float f) {
    if (!std::isfinite(f)) return Json();
    // Seven significant digits: the float's own precision, without binary noise.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
    double d = std::strtod(buf, nullptr);
    if (d == std::floor(d) && std::abs(d) < 1e15) return static_cast<long long>(d);
    return d;
}

Json vecJson(const float* p, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i)
        a.push_back(floatJson(p[i]));
    return a;
}

std::string checkNonNegative(const Value& v) {
    try {
        if (v.kind == Value::Kind::List) {
            for (auto& i : v.items)
                if (valueToFloat(i) < 0) return "must not be negative";
        } else if (v.kind == Value::Kind::Scalar && valueToFloat(v) < 0) {
            return "must not be negative";
        }
    } catch (const ValueError&) {
    }
    return "";
}

std::string objectIdOf(const GameObject* o) {
    return o ? o->id : std::string();
}

GameObject* resolveObject(const Value& v, Resolver& r) {
    if (v.isNull()) return nullptr;
    needScalar(v, "an object id");
    GameObject* o = r.object(v.text);
    if (!o) throw ValueError(v.line, "no object with id '" + v.text + "'");
    return o;
}

Component* findComponentByType(GameObject* o, const std::string& type) {
    return o ? o->getComponent(type) : nullptr;
}

void FieldTraits<TemplateRef>::assign(TemplateRef& m, const Value& v, Resolver& r) {
    m = {};
    if (v.isNull()) return;
    needScalar(v, "a template id");
    const ObjectDesc* d = r.objectTemplate(v.text);
    if (!d) throw ValueError(v.line, "no template with id '" + v.text + "'");
    m.id = v.text;
    m.desc = d;
}

Arg toArg(ArgKind k, const Value& v, Resolver& r) {
    switch (k) {
    case ArgKind::None:
        return std::monostate{};
    case ArgKind::Bool:
        return valueToBool(v);
    case ArgKind::Int:
        return valueToInt(v);
    case ArgKind::Float:
        return valueToFloat(v);
    case ArgKind::String:
        return valueToString(v);
    case ArgKind::Object:
        return Ref<GameObject>(resolveObject(v, r));
    case ArgKind::Gesture:
        return Gesture{};
    }
    return std::monostate{};
}

Json argToJson(const Arg& a) {
    if (auto b = std::get_if<bool>(&a)) return *b;
    if (auto i = std::get_if<int>(&a)) return *i;
    if (auto f = std::get_if<float>(&a)) return floatJson(*f);
    if (auto s = std::get_if<std::string>(&a)) return *s;
    if (auto o = std::get_if<Ref<GameObject>>(&a)) return *o ? Json((*o)->id) : Json();
    return Json();
}

void FieldTraits<Bindings>::assign(Bindings& m, const Value& v, Resolver& r) {
    m.clear();
    if (v.isNull()) return;
    if (v.kind != Value::Kind::List)
        throw ValueError(v.line, "expected a list of {target, component, call, arg}");
    for (auto& item : v.items) {
        if (item.kind != Value::Kind::Map)
            throw ValueError(item.line, "expected {target, component, call, arg}");
        for (auto& [k, val] : item.entries)
            if (k != "target" && k != "component" && k != "call" && k != "arg")
                throw ValueError(val.line, "unknown binding key '" + k + "'");
        const Value* target = item.get("target");
        const Value* comp = item.get("component");
        const Value* call = item.get("call");
        if (!target || !comp || !call)
            throw ValueError(item.line, "a binding needs target, component and call");
        BoundCall b;
        b.targetId = valueToString(*target);
        GameObject* o = resolveObject(*target, r);
        b.target.reset(o);
        b.component = valueToString(*comp);
        const TypeInfo* t = Registry::get().find(b.component);
        if (!t) throw ValueError(comp->line, "unknown component type '" + b.component + "'");
        std::string opName = valueToString(*call);
        b.op = t->op(opName);
        if (!b.op || !b.op->isPublic)
            throw ValueError(call->line, b.component + " has no public operation '" + opName + "'");
        if (!findComponentByType(o, b.component))
            throw ValueError(target->line, "object '" + b.targetId + "' has no " + b.component);
        const Value* arg = item.get("arg");
        if (b.op->arg == ArgKind::None || b.op->arg == ArgKind::Gesture) {
            if (arg && b.op->arg == ArgKind::None)
                throw ValueError(arg->line, b.component + "." + opName + " takes no argument");
            b.arg = b.op->arg == ArgKind::Gesture ? Arg(Gesture{}) : Arg();
        } else {
            if (!arg)
                throw ValueError(item.line, b.component + "." + opName + " needs an arg (" +
                                                argKindName(b.op->arg) + ")");
            b.arg = toArg(b.op->arg, *arg, r);
        }
        m.push_back(std::move(b));
    }
}

Json FieldTraits<Bindings>::dump(const Bindings& m) {
    Json a = Json::array();
    for (auto& b : m) {
        Json e = {{"target", b.targetId}, {"component", b.component}, {"call", b.op ? b.op->name : ""}};
        if (!std::holds_alternative<std::monostate>(b.arg) && !std::holds_alternative<Gesture>(b.arg))
            e["arg"] = argToJson(b.arg);
        a.push_back(e);
    }
    return a;
}

void runBindings(const Bindings& bindings) {
    // Copy: a binding may destroy the button (or load a scene) while we iterate.
    Bindings copy = bindings;
    for (auto& b : copy) {
        GameObject* o = b.target.get();
        if (!o || !b.op) continue;
        Component* c = findComponentByType(o, b.component);
        if (!c) continue;
        b.op->invoke(*c, b.arg);
    }
}

} // namespace wf
