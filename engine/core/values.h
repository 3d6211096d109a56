// Field and argument values: how a component's fields are read from files, written to
// the dump and passed to operations. Each C++ field type has a FieldTraits entry; a field
// of any other type does not compile.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wf {

using Json = nlohmann::json;
class GameObject;
class Component;
struct ObjectDesc;
struct Material;
struct OpInfo;

/// A value as written in a content file: a scalar, a list or a map, with its line.
struct Value {
    enum class Kind { Null, Scalar, List, Map };
    Kind kind = Kind::Null;
    std::string text;    // scalars
    bool quoted = false; // a quoted scalar is always a string
    std::vector<Value> items;
    std::vector<std::pair<std::string, Value>> entries;
    int line = 0; // 1-based; 0 when not from a file

    // Declared here and defaulted after the class: `entries` holds pairs with a Value
    // inside, and clang with libstdc++ cannot complete such a pair while it is still
    // working out an implicit constructor of Value.
    Value();
    static Value scalar(std::string s, int line = 0);
    bool isNull() const { return kind == Kind::Null; }
    const Value* get(const std::string& key) const;
    Value* get(const std::string& key) { return const_cast<Value*>(std::as_const(*this).get(key)); }
};

inline Value::Value() = default;
inline Value Value::scalar(std::string s, int line) {
    Value v;
    v.kind = Kind::Scalar;
    v.text = std::move(s);
    v.line = line;
    return v;
}

/// A bad value; the loader adds the file name.
struct ValueError : std::runtime_error {
    int line;
    ValueError(int l, const std::string& what) : std::runtime_error(what), line(l) {}
};

/// Looks up what a reference in a file names; the loader provides it.
class Resolver {
  public:
    virtual ~Resolver() = default;
    /// The object with this id, or null (then the caller reports the fault).
    virtual GameObject* object(const std::string& id) = 0;
    virtual const ObjectDesc* objectTemplate(const std::string& id) = 0;
    virtual std::shared_ptr<Material> material(const std::string& id) = 0;
};

enum class Kind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Color,
    Object,
    Component,
    Template,
    Material,
    Clip,
    Shader,
    Bindings,
    List,
    Map
};

struct FieldType {
    FieldType(Kind k = Kind::Int, std::string ref = {}) : kind(k), refType(std::move(ref)) {}
    Kind kind;
    std::string refType;             // component type name, for Kind::Component
    std::shared_ptr<FieldType> elem; // for Kind::List and Kind::Map (the values' type)
    std::string describe() const;
};

// Strong types for fields whose file form is a string with a meaning.
/// A sound clip, named by its path relative to the project folder.
struct AudioClip {
    std::string path;
    explicit operator bool() const { return !path.empty(); }
    bool operator==(const AudioClip&) const = default;
};
/// A shader, by name (standard, unlit, highlight, ...).
struct ShaderName {
    std::string name;
    bool operator==(const ShaderName&) const = default;
};
/// An object template of the scene file, instantiated through the engine.
struct TemplateRef {
    std::string id;
    const ObjectDesc* desc = nullptr;
    explicit operator bool() const { return desc != nullptr; }
};
using MaterialRef = std::shared_ptr<Material>;

/// The record a touch gesture passes to a bound operation (empty from buttons and scripts).
struct Gesture {
    std::string kind; // "tap", "doubleTap", "swipe" or ""
    Vec2 position{0};
    Vec2 delta{0};
};

enum class ArgKind { None, Bool, Int, Float, String, Object, Gesture };
using Arg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>, Gesture>;
const char* argKindName(ArgKind k);
/// Converts a file or script value into an operation argument; throws ValueError.
Arg toArg(ArgKind k, const Value& v, Resolver& r);
Json argToJson(const Arg& a);

/// One `{target, component, call, arg}` entry of a button's onClick or a gesture binding.
struct BoundCall {
    Ref<GameObject> target;
    std::string targetId;
    std::string component;
    const OpInfo* op = nullptr;
    Arg arg;
};
using Bindings = std::vector<BoundCall>;
/// Runs the bindings in order; a destroyed target or a missing component is skipped.
void runBindings(const Bindings& b);

// Scalar conversions shared by the traits (throw ValueError).
/// `v` when it is a scalar; else "expected WHAT".
const Value& needScalar(const Value& v, const char* what);
bool valueToBool(const Value& v);
int valueToInt(const Value& v);
float valueToFloat(const Value& v);
double valueToDouble(const Value& v);
std::string valueToString(const Value& v);
Vec3 valueToVec3(const Value& v);
Color valueToColor(const Value& v);
Json floatJson(float f);
Json vecJson(const float* p, int n);
std::string checkNonNegative(const Value& v);

std::string objectIdOf(const GameObject* o);
GameObject* resolveObject(const Value& v, Resolver& r);
Component* findComponentByType(GameObject* o, const std::string& type);

template <class M, class = void> struct FieldTraits; // unsupported field type: no definition

template <> struct FieldTraits<bool> {
    static FieldType type() { return {Kind::Bool}; }
    static void assign(bool& m, const Value& v, Resolver&) { m = valueToBool(v); }
    static Json dump(bool m) { return m; }
};
template <> struct FieldTraits<int> {
    static FieldType type() { return {Kind::Int}; }
    static void assign(int& m, const Value& v, Resolver&) { m = valueToInt(v); }
    static Json dump(int m) { return m; }
};
template <> struct FieldTraits<float> {
    static FieldType type() { return {Kind::Float}; }
    static void assign(float& m, const Value& v, Resolver&) { m = valueToFloat(v); }
    static Json dump(float m) { return floatJson(m); }
};
template <> struct FieldTraits<std::string> {
    static FieldType type() { return {Kind::String}; }
    static void assign(std::string& m, const Value& v, Resolver&) { m = valueToString(v); }
    static Json dump(const std::string& m) { return m; }
};
template <> struct FieldTraits<Vec3> {
    static FieldType type() { return {Kind::Vec3}; }
    static void assign(Vec3& m, const Value& v, Resolver&) { m = valueToVec3(v); }
    static Json dump(const Vec3& m) { return vecJson(&m.x, 3); }
};
template <> struct FieldTraits<Vec2> {
    static FieldType type() { return {Kind::Vec3}; }
    static void assign(Vec2& m, const Value& v, Resolver&) {
        Vec3 t = valueToVec3(v);
        m = {t.x, t.y};
    }
    static Json dump(const Vec2& m) { return vecJson(&m.x, 2); }
};
template <> struct FieldTraits<Color> {
    static FieldType type() { return {Kind::Color}; }
    static void assign(Color& m, const Value& v, Resolver&) { m = valueToColor(v); }
    static Json dump(const Color& m) { return vecJson(&m.x, 4); }
};
template <> struct FieldTraits<AudioClip> {
    static FieldType type() { return {Kind::Clip}; }
    static void assign(AudioClip& m, const Value& v, Resolver&) {
        m.path = v.isNull() ? "" : valueToString(v);
    }
    static Json dump(const AudioClip& m) { return m.path.empty() ? Json() : Json(m.path); }
};
template <> struct FieldTraits<ShaderName> {
    static FieldType type() { return {Kind::Shader}; }
    static void assign(ShaderName& m, const Value& v, Resolver&) {
        m.name = v.isNull() ? "" : valueToString(v);
    }
    static Json dump(const ShaderName& m) { return m.name.empty() ? Json() : Json(m.name); }
};
template <> struct FieldTraits<TemplateRef> {
    static FieldType type() { return {Kind::Template}; }
    static void assign(TemplateRef& m, const Value& v, Resolver& r);
    static Json dump(const TemplateRef& m) { return m.desc ? Json(m.id) : Json(); }
};
template <> struct FieldTraits<Bindings> {
    static FieldType type() { return {Kind::Bindings}; }
    static void assign(Bindings& m, const Value& v, Resolver& r);
    static Json dump(const Bindings& m);
};
template <> struct FieldTraits<Ref<GameObject>> {
    static FieldType type() { return {Kind::Object}; }
    static void assign(Ref<GameObject>& m, const Value& v, Resolver& r) { m.reset(resolveObject(v, r)); }
    static Json dump(const Ref<GameObject>& m) { return m ? Json(objectIdOf(m.get())) : Json(); }
};
/// A reference to a component: the first component of type T on the named object.
template <class T> struct FieldTraits<Ref<T>, std::void_t<decltype(T::kTypeName)>> {
    static FieldType type() { return {Kind::Component, T::kTypeName}; }
    static void assign(Ref<T>& m, const Value& v, Resolver& r) {
        GameObject* o = resolveObject(v, r);
        if (!o) {
            m.reset();
            return;
        }
        T* c = dynamic_cast<T*>(findComponentByType(o, T::kTypeName));
        if (!c) throw ValueError(v.line, "object '" + v.text + "' has no " + T::kTypeName);
        m.reset(c);
    }
    static Json dump(const Ref<T>& m) { return m ? Json(objectIdOf(&m->gameObject())) : Json(); }
};
template <class E> struct FieldTraits<std::vector<E>, std::enable_if_t<!std::is_same_v<E, BoundCall>>> {
    static FieldType type() {
        FieldType t{Kind::List};
        t.elem = std::make_shared<FieldType>(FieldTraits<E>::type());
        return t;
    }
    static void assign(std::vector<E>& m, const Value& v, Resolver& r) {
        m.clear();
        if (v.isNull()) return;
        if (v.kind != Value::Kind::List) throw ValueError(v.line, "expected a list");
        for (auto& item : v.items) {
            E e{};
            FieldTraits<E>::assign(e, item, r);
            m.push_back(std::move(e));
        }
    }
    static Json dump(const std::vector<E>& m) {
        Json a = Json::array();
        for (auto& e : m)
            a.push_back(FieldTraits<E>::dump(e));
        return a;
    }
};

/// A mapping from names to values, written in files as `{name: value, ...}`.
template <class E> struct FieldTraits<std::map<std::string, E>> {
    static FieldType type() {
        FieldType t{Kind::Map};
        t.elem = std::make_shared<FieldType>(FieldTraits<E>::type());
        return t;
    }
    static void assign(std::map<std::string, E>& m, const Value& v, Resolver& r) {
        m.clear();
        if (v.isNull()) return;
        if (v.kind != Value::Kind::Map) throw ValueError(v.line, "expected a mapping {name: value, ...}");
        for (auto& [k, item] : v.entries) {
            E e{};
            FieldTraits<E>::assign(e, item, r);
            m[k] = std::move(e);
        }
    }
    static Json dump(const std::map<std::string, E>& m) {
        Json o = Json::object();
        for (auto& [k, e] : m)
            o[k] = FieldTraits<E>::dump(e);
        return o;
    }
};

template <class A, class = void> struct ArgTraits;
template <> struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool from(const Arg& a) { return std::holds_alternative<bool>(a) ? std::get<bool>(a) : false; }
};
template <> struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int from(const Arg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : 0; }
};
template <> struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float from(const Arg& a) { return std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f; }
};
template <> struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string from(const Arg& a) {
        return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
    }
};
template <> struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* from(const Arg& a) {
        return std::holds_alternative<Ref<GameObject>>(a) ? std::get<Ref<GameObject>>(a).get() : nullptr;
    }
};
template <> struct ArgTraits<Gesture> {
    static constexpr ArgKind kind = ArgKind::Gesture;
    static Gesture from(const Arg& a) {
        return std::holds_alternative<Gesture>(a) ? std::get<Gesture>(a) : Gesture{};
    }
};

} // namespace wf
