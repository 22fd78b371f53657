#pragma once
// How each kind of editor field is read from a file, written to a dump and re-pointed in a copy.
#include <climits>
#include <concepts>
#include <limits>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/reflect/LoadContext.h"
#include "platform/reflect/Node.h"
#include "platform/reflect/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace wr {

template <class T>
struct TypeBuilder;

template <class T>
struct FieldTraits;  // specialised below for every supported field type

// A record of fields (a component or a plain struct) declares them in `static void reflect(TypeBuilder<T>&)`.
template <class T>
concept Reflected = requires(TypeBuilder<T>& b) { T::reflect(b); };

[[noreturn]] void throwFieldError(const Node& n, const char* expected);

template <>
struct FieldTraits<bool> {
    static void load(bool& v, const Node& n, LoadContext&) {
        if (!n.isBool()) throwFieldError(n, "true or false");
        v = n.asBool();
    }
    static void save(const bool& v, NodeOut o, const SaveContext&) { o.setBool(v); }
    static void remap(bool&, const RemapTable&) {}
};

[[noreturn]] void throwRangeError(const Node& n, long long lo, long long hi);
// A finite number that stays finite as a float, else a FieldError.
float finiteFloat(const Node& n, const char* expected);

// Whole-number fields refuse values outside their C++ type (a file's 4294967306 is not an int's
// 10); floating-point fields refuse values that are not finite in their type (1e39 in a float).
template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct FieldTraits<T> {
    static void load(T& v, const Node& n, LoadContext&) {
        if constexpr (std::is_integral_v<T>) {
            constexpr long long lo = static_cast<long long>(std::numeric_limits<T>::min());
            constexpr long long hi = std::numeric_limits<T>::max() > static_cast<unsigned long long>(LLONG_MAX)
                                         ? LLONG_MAX
                                         : static_cast<long long>(std::numeric_limits<T>::max());
            const std::optional<long long> whole = n.wholeNumberIn(lo, hi);
            if (!whole) throwRangeError(n, lo, hi);
            v = static_cast<T>(*whole);
        } else if constexpr (std::is_same_v<T, float>) {
            v = finiteFloat(n, "a number");
        } else {
            if (!n.isNumber()) throwFieldError(n, "a number");
            v = static_cast<T>(n.asNumber());
        }
    }
    static void save(const T& v, NodeOut o, const SaveContext&) {
        if constexpr (std::is_integral_v<T>) o.setInteger(v);
        else o.setNumber(v);
    }
    static void remap(T&, const RemapTable&) {}
};

// Letters (char) are written as one-character strings ("s"); a whole number is read as the
// character code (65 = 'A').
template <>
struct FieldTraits<char> {
    static void load(char& v, const Node& n, LoadContext&) {
        if (n.isString()) {
            const std::string s = n.asString();
            if (s.size() != 1) throwFieldError(n, "one letter like \"a\"");
            v = s[0];
            return;
        }
        if (!n.isInteger() || n.asInteger() < 1 || n.asInteger() > 127) throwFieldError(n, "one letter like \"a\"");
        v = static_cast<char>(n.asInteger());
    }
    static void save(const char& v, NodeOut o, const SaveContext&) { o.setString(std::string(1, v)); }
    static void remap(char&, const RemapTable&) {}
};

// An enumeration used as a field declares the values a file may give it, next to the enum, as a
// function found by argument-dependent lookup (a friend, for an enum inside a class):
//
//   enum class Dir : int { Up = 0, Down = 1 };
//   constexpr auto enumValues(Dir) { return std::array{Dir::Up, Dir::Down}; }
//
// Files write the value's number; any number outside the list is refused.
template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires(E e) {
    { enumValues(e) } -> std::ranges::range;
};

[[noreturn]] void throwEnumError(const Node& n, std::string_view enumName, const std::vector<long long>& allowed);

template <class E>
    requires std::is_enum_v<E>
struct FieldTraits<E> {
    static_assert(DeclaredEnum<E>,
                  "an enumeration used as a field declares its values next to it: "
                  "constexpr auto enumValues(E) { return std::array{E::A, E::B}; }");

    static void load(E& v, const Node& n, LoadContext&) {
        if (n.isInteger())
            for (E value : enumValues(E{}))
                if (static_cast<long long>(value) == n.asInteger()) {
                    v = value;
                    return;
                }
        std::vector<long long> allowed;
        for (E value : enumValues(E{})) allowed.push_back(static_cast<long long>(value));
        throwEnumError(n, typeNameOf<E>(), allowed);
    }
    static void save(const E& v, NodeOut o, const SaveContext&) { o.setInteger(static_cast<long long>(v)); }
    static void remap(E&, const RemapTable&) {}
};

template <>
struct FieldTraits<std::string> {
    static void load(std::string& v, const Node& n, LoadContext&) {
        if (!n.isString()) throwFieldError(n, "a string");
        v = n.asString();
    }
    static void save(const std::string& v, NodeOut o, const SaveContext&) { o.setString(v); }
    static void remap(std::string&, const RemapTable&) {}
};

void loadFloats(float* out, int count, const Node& n, const char* expected);
void saveFloats(const float* in, int count, NodeOut o);

template <>
struct FieldTraits<Vec3> {
    static void load(Vec3& v, const Node& n, LoadContext&) { loadFloats(&v.x, 3, n, "[x, y, z]"); }
    static void save(const Vec3& v, NodeOut o, const SaveContext&) { saveFloats(&v.x, 3, o); }
    static void remap(Vec3&, const RemapTable&) {}
};

template <>
struct FieldTraits<Vec2> {
    static void load(Vec2& v, const Node& n, LoadContext&) { loadFloats(&v.x, 2, n, "[x, y]"); }
    static void save(const Vec2& v, NodeOut o, const SaveContext&) { saveFloats(&v.x, 2, o); }
    static void remap(Vec2&, const RemapTable&) {}
};

// Colours: [r, g, b], [r, g, b, a] (0 to 1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static void load(Color& v, const Node& n, LoadContext&);
    static void save(const Color& v, NodeOut o, const SaveContext&) { saveFloats(&v.r, 4, o); }
    static void remap(Color&, const RemapTable&) {}
};

std::shared_ptr<Object> remapObject(const std::weak_ptr<Object>& w, const RemapTable& m);
std::shared_ptr<Component> remapComponent(const Component* c, const RemapTable& m);
// The registered name of a component's type, "?" for an unregistered class.
std::string componentTypeName(const Component& c);

template <>
struct FieldTraits<Ref<Object>> {
    static void load(Ref<Object>& v, const Node& n, LoadContext& ctx) {
        if (n.isNull()) { v.reset(); return; }
        if (!n.isString()) throwFieldError(n, "a reference like \"#id\" or \"@path\"");
        ctx.deferRef(n.asString(), [&v](const RefTarget& t) -> std::string {
            v = Ref<Object>(t.object);
            return {};
        });
    }
    static void save(const Ref<Object>& v, NodeOut o, const SaveContext& s) {
        if (!v) o.setNull();
        else o.setString(s.refName(v.get()));
    }
    static void remap(Ref<Object>& v, const RemapTable& m) {
        if (auto p = remapObject(v.weak(), m)) v = Ref<Object>(p);
    }
};

template <class T>
    requires std::derived_from<T, Component>
struct FieldTraits<Ref<T>> {
    static void load(Ref<T>& v, const Node& n, LoadContext& ctx) {
        if (n.isNull()) { v.reset(); return; }
        if (!n.isString()) throwFieldError(n, "a reference like \"#id\" or \"#id:Type\"");
        ctx.deferRef(n.asString(), [&v](const RefTarget& t) -> std::string {
            for (const auto& c : t.object->components()) {
                if (!t.componentType.empty() && componentTypeName(*c) != t.componentType) continue;
                if (auto typed = std::dynamic_pointer_cast<T>(c)) {
                    v = Ref<T>(typed);
                    return {};
                }
            }
            return t.componentType.empty() ? "the object has no component of the field's type"
                                           : "no component " + t.componentType + " of the field's type there";
        });
    }
    static void save(const Ref<T>& v, NodeOut o, const SaveContext& s) {
        if (!v) o.setNull();
        else o.setString(s.refName(static_cast<const Component*>(v.get())));
    }
    static void remap(Ref<T>& v, const RemapTable& m) {
        if (auto p = remapComponent(v.get(), m)) v = Ref<T>(std::static_pointer_cast<T>(p));
    }
};

// Wired calls of an event (the file form is in platform/scene/Event.h).
template <>
struct FieldTraits<Event> {
    static void load(Event& v, const Node& n, LoadContext& ctx);
    static void save(const Event& v, NodeOut o, const SaveContext& s);
    static void remap(Event& v, const RemapTable& m);
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void load(std::vector<T>& v, const Node& n, LoadContext& ctx) {
        if (!n.isArray()) throwFieldError(n, "an array");
        v.clear();
        v.resize(n.size());  // sized once: deferred references point into the elements
        for (std::size_t i = 0; i < n.size(); ++i) {
            try {
                FieldTraits<T>::load(v[i], n.at(i), ctx);
            } catch (const FieldError& e) {
                throw FieldError("entry " + std::to_string(i) + ": " + e.what());  // counted from 0
            }
        }
    }
    static void save(const std::vector<T>& v, NodeOut o, const SaveContext& s) {
        o.makeArray();
        for (const auto& e : v) FieldTraits<T>::save(e, o.append(), s);
    }
    static void remap(std::vector<T>& v, const RemapTable& m) {
        for (auto& e : v) FieldTraits<T>::remap(e, m);
    }
};

} // namespace wr
