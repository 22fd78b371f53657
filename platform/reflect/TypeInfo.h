#pragma once
// The one declaration of a component's (or record's) editor fields and callable operations.
// Loading, copying and dumps all walk these lists.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/FieldTraits.h"
#include "platform/scene/EventArg.h"
#include "platform/scene/MethodInfo.h"

namespace wr {

struct FieldInfo {
    std::string name;
    std::function<void(void* rec, const Node&, LoadContext&)> load;
    std::function<void(const void* rec, NodeOut, const SaveContext&)> save;
    std::function<void(void* dst, const void* src)> copy;
    std::function<void(void* rec, const RemapTable&)> remap;
};

struct RecordType {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* findField(std::string_view n) const;
};

// What a component finds wrong with its loaded fields: the field and what is wrong with it.
struct FieldProblem {
    std::string field;
    std::string what;
};

struct ComponentType : RecordType {
    std::type_index cppType = typeid(void);
    std::function<std::shared_ptr<Component>()> create;  // a new component of this type
    std::unordered_map<std::string, MethodInfo> methods;
    // Run on every loaded component once the file's references are resolved; a problem refuses
    // the file. Unset: any values are accepted.
    std::function<std::optional<FieldProblem>(const Component&)> check;
    const MethodInfo* findMethod(std::string_view n) const;
    // A new component of this type with the editor fields of `src` copied (references unmapped).
    std::shared_ptr<Component> clone(const Component& src) const;
    std::shared_ptr<Component> make() const;
};

template <class A>
constexpr EventArg::Kind argKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_arithmetic_v<D>) return EventArg::Kind::Number;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return EventArg::Kind::Text;
    else return EventArg::Kind::Object;
}

// A number as an integer type: cut toward zero, held at the ends of the type, NaN as 0 (a
// file's 1e300 handed to an operation that takes an int gives INT_MAX).
template <class I>
I saturatingCast(double d) {
    if (!(d == d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (d >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(d);
}

template <class A>
decltype(auto) argValue(const EventArg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return a.number != 0.0;
    else if constexpr (std::is_integral_v<D>) return saturatingCast<D>(a.number);
    else if constexpr (std::is_arithmetic_v<D>) return static_cast<D>(a.number);
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return D(a.text);
    else if constexpr (std::is_same_v<D, Object*>) return a.object.get();
    else if constexpr (std::is_same_v<D, Ref<Object>>) return a.object;
    else static_assert(sizeof(D) == 0, "operations take a number, a text or a scene object");
}

template <class C>
struct TypeBuilder {
    RecordType& type;

    template <class F>
    TypeBuilder& field(std::string name, F C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.load = [member](void* r, const Node& n, LoadContext& ctx) {
            FieldTraits<F>::load(static_cast<C*>(r)->*member, n, ctx);
        };
        f.save = [member](const void* r, NodeOut o, const SaveContext& s) {
            FieldTraits<F>::save(static_cast<const C*>(r)->*member, o, s);
        };
        f.copy = [member](void* d, const void* s) {
            static_cast<C*>(d)->*member = static_cast<const C*>(s)->*member;
        };
        f.remap = [member](void* r, const RemapTable& m) {
            FieldTraits<F>::remap(static_cast<C*>(r)->*member, m);
        };
        type.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& method(std::string name, void (C::*fn)()) {
        MethodInfo m{name, EventArg::Kind::None,
                     [fn](Component& c, const EventArg&) { (static_cast<C&>(c).*fn)(); }};
        asComponent().methods[name] = std::move(m);
        return *this;
    }

    template <class A>
    TypeBuilder& method(std::string name, void (C::*fn)(A)) {
        MethodInfo m{name, argKindOf<A>(),
                     [fn](Component& c, const EventArg& a) { (static_cast<C&>(c).*fn)(argValue<A>(a)); }};
        asComponent().methods[name] = std::move(m);
        return *this;
    }

    // The component's own test of its loaded fields (ranges, array sizes that must agree with
    // the objects it refers to): a problem refuses the file with the file, object and field named.
    TypeBuilder& check(std::optional<FieldProblem> (*fn)(const C&)) {
        asComponent().check = [fn](const Component& c) { return fn(static_cast<const C&>(c)); };
        return *this;
    }

private:
    ComponentType& asComponent() {
        static_assert(std::is_base_of_v<Component, C>, "only components have operations");
        return static_cast<ComponentType&>(type);
    }
};

// Fills a record's fields from a JSON object of them.
void loadRecord(const RecordType& t, void* rec, const Node& n, LoadContext& ctx);

// Plain records (a group of fields inside a component) are read from a JSON object.
template <Reflected R>
    requires(!std::derived_from<R, Component>)
struct FieldTraits<R> {
    static const RecordType& type() {
        // Built once per record type; never changes afterwards.
        static const RecordType t = [] {
            RecordType rt;
            TypeBuilder<R> b{rt};
            R::reflect(b);
            return rt;
        }();
        return t;
    }
    static void load(R& v, const Node& n, LoadContext& ctx) { loadRecord(type(), &v, n, ctx); }
    static void save(const R& v, NodeOut o, const SaveContext& s) {
        for (const auto& f : type().fields) f.save(&v, o.member(f.name), s);
    }
    static void remap(R& v, const RemapTable& m) {
        for (const auto& f : type().fields) f.remap(&v, m);
    }
};

} // namespace wr
