// The component registry: every component type registers its exact class name, its
// fields (name, type, default, setting or working state) and its operations. The scene
// loader, UI bindings, messages, delayed calls, the state dump and `wayfinder components`
// all read this one table.
//
//   void HealthSystem::reflect(TypeBuilder<HealthSystem>& t) {
//       t.module("combat")
//        .summary("a health bar under a damage cooldown")
//        .counter()
//        .setting("maxHealth", &HealthSystem::maxHealth)
//        .state("currentHealth", &HealthSystem::currentHealth)
//        .op("Reset", &HealthSystem::Reset);
//   }
//   registerType<HealthSystem>(registry);
#pragma once

#include "engine/core/component.h"
#include "engine/core/values.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wf {

struct FieldInfo {
    std::string name;
    FieldType type;
    bool setting = true; // false: working state (dumped, not settable from a file)
    std::function<Json(const Component&)> dump;
    std::function<void(Component&, const Value&, Resolver&)> assign;
    /// Optional check of a file value; returns an error text or "" (or throws ValueError
    /// to name a line inside the value, such as one entry of a mapping).
    std::function<std::string(const Value&)> check;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool isPublic = true; // private ones run only as messages or delayed calls
    std::function<void(Component&, const Arg&)> run;

    /// Runs the operation on `c`. A call that comes back into an operation of the same
    /// component that is still running (a button whose onClick clicks itself, two that
    /// click each other) is cut with a warning instead of recursing without end.
    void invoke(Component& c, const Arg& a) const;
};

struct TypeInfo {
    std::string name;
    std::string summary;
    std::string module;             // "engine" or a game subsystem
    std::vector<std::string> bases; // registered names this type also answers to
    std::function<std::unique_ptr<Component>()> create;
    unsigned hooks = kAllHooks | kHookPointer; // the hooks the class overrides (see Hook)
    bool hasCounter = false;                   // a class-wide counter, dumped under `counters`
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(const std::string& n) const;
    const OpInfo* op(const std::string& n) const;
    bool is(const std::string& typeName) const;
};

class Registry {
  public:
    /// The program's one table of types, filled once at start (registerEngineTypes and
    /// registerGameTypes) and only read after that.
    static Registry& get();

    TypeInfo& add(TypeInfo t);
    const TypeInfo* find(const std::string& name) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// The part of the program the type belongs to ("engine" or a game subsystem).
    TypeBuilder& module(const std::string& m) {
        info_.module = m;
        return *this;
    }
    /// One line on what the type does, for `wayfinder components`.
    TypeBuilder& summary(const std::string& s) {
        info_.summary = s;
        return *this;
    }
    /// The class keeps a class-wide counter (classCounter<T>() in context.h), dumped under
    /// `counters` by its class name.
    TypeBuilder& counter() {
        info_.hasCounter = true;
        return *this;
    }

    template <class M, class C> TypeBuilder& setting(const std::string& name, M C::*member) {
        return addField(name, member, true);
    }
    template <class M, class C> TypeBuilder& state(const std::string& name, M C::*member) {
        return addField(name, member, false);
    }
    /// Element i of an array member, registered under its own name (numbered families:
    /// `PickupObj1` ... `PickupObj35` are elements 0..34 of one array).
    template <class M, std::size_t N, class C>
    TypeBuilder& setting(const std::string& name, std::array<M, N> C::*arr, std::size_t i) {
        return addElement(name, arr, i, true);
    }
    template <class M, std::size_t N, class C>
    TypeBuilder& state(const std::string& name, std::array<M, N> C::*arr, std::size_t i) {
        return addElement(name, arr, i, false);
    }
    /// An operation written as a callable taking the component, e.g. one member of a
    /// numbered family: `t.call("DropItem3", [](PickItem& p) { p.drop(3); })`.
    template <class F> TypeBuilder& call(const std::string& name, F fn) {
        info_.ops.push_back(
            {name, ArgKind::None, true, [fn](Component& c, const Arg&) { fn(static_cast<T&>(c)); }});
        return *this;
    }
    /// A field read and written through accessors (when the value lives elsewhere).
    template <class M>
    TypeBuilder& property(const std::string& name, M (T::*getter)() const, void (T::*setter)(const M&),
                          bool isSetting = true) {
        FieldInfo f;
        f.name = name;
        f.type = FieldTraits<M>::type();
        f.setting = isSetting;
        f.dump = [getter](const Component& c) {
            return FieldTraits<M>::dump((static_cast<const T&>(c).*getter)());
        };
        f.assign = [setter](Component& c, const Value& v, Resolver& r) {
            M m{};
            FieldTraits<M>::assign(m, v, r);
            (static_cast<T&>(c).*setter)(m);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    /// Rejects negative numbers (or negative vector components) in files.
    TypeBuilder& nonNegative() {
        info_.fields.back().check = [](const Value& v) { return checkNonNegative(v); };
        return *this;
    }
    /// Checks the last field's file value with `fn` (an error text, or "" when it is good);
    /// the loader reports a fault with the file and line.
    TypeBuilder& check(std::function<std::string(const Value&)> fn) {
        info_.fields.back().check = std::move(fn);
        return *this;
    }

    template <class C> TypeBuilder& op(const std::string& name, void (C::*fn)()) {
        info_.ops.push_back(
            {name, ArgKind::None, true, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class A> TypeBuilder& op(const std::string& name, void (C::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        info_.ops.push_back({name, ArgTraits<Plain>::kind, true, [fn](Component& c, const Arg& a) {
                                 (static_cast<T&>(c).*fn)(ArgTraits<Plain>::from(a));
                             }});
        return *this;
    }
    /// Marks the last operation as private: reachable by messages and delayed calls only.
    TypeBuilder& hidden() {
        info_.ops.back().isPublic = false;
        return *this;
    }
    TypeBuilder& base(const std::string& name) {
        info_.bases.push_back(name);
        return *this;
    }

  private:
    template <class M, std::size_t N, class C>
    TypeBuilder& addElement(const std::string& name, std::array<M, N> C::*arr, std::size_t i,
                            bool isSetting) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the component or a base of it");
        FieldInfo f;
        f.name = name;
        f.type = FieldTraits<M>::type();
        f.setting = isSetting;
        f.dump = [arr, i](const Component& c) {
            return FieldTraits<M>::dump((static_cast<const T&>(c).*arr)[i]);
        };
        f.assign = [arr, i](Component& c, const Value& v, Resolver& r) {
            FieldTraits<M>::assign((static_cast<T&>(c).*arr)[i], v, r);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class M, class C> TypeBuilder& addField(const std::string& name, M C::*member, bool isSetting) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the component or a base of it");
        FieldInfo f;
        f.name = name;
        f.type = FieldTraits<M>::type();
        f.setting = isSetting;
        f.dump = [member](const Component& c) {
            return FieldTraits<M>::dump(static_cast<const T&>(c).*member);
        };
        f.assign = [member](Component& c, const Value& v, Resolver& r) {
            FieldTraits<M>::assign(static_cast<T&>(c).*member, v, r);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    TypeInfo& info_;
};

/// Registers T under T::kTypeName; T provides `static void reflect(TypeBuilder<T>&)`.
template <class T> TypeInfo& registerType(Registry& reg) {
    TypeInfo info;
    info.name = T::kTypeName;
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.hooks = hooksOf<T>();
    TypeInfo& stored = reg.add(std::move(info));
    TypeBuilder<T> b(stored);
    T::reflect(b);
    return stored;
}

/// Declares the registered name of a component class.
#define WF_COMPONENT(T)                                                                                      \
  public:                                                                                                    \
    static constexpr const char* kTypeName = #T;                                                             \
    static void reflect(::wf::TypeBuilder<T>& t);

} // namespace wf
