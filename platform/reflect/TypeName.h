#pragma once
// The name of a C++ type, known at compile time, read off the compiler's own signature of a
// function template (g++ and clang write it as "... [with T = wr::Probe; ...]" and "... [T =
// wr::Probe]"). qualifiedTypeNameOf<T>() is the whole name as the compiler spells it;
// typeNameOf<T>() drops everything up to the last "::" outside template arguments, so namespaces
// (anonymous ones too) and enclosing classes go: wr::test::Probe -> "Probe".
#include <cstddef>
#include <string_view>

namespace wr {

namespace typename_detail {

template <class T>
constexpr std::string_view signature() {
    return __PRETTY_FUNCTION__;
}

// Calls f(i, c) for each character of s outside brackets (<>, (), {}); stops when f returns true.
template <class F>
constexpr std::size_t scanTopLevel(std::string_view s, std::size_t from, F f) {
    int depth = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<' || c == '(' || c == '{') ++depth;
        else if (c == '>' || c == ')' || c == '}') --depth;
        else if (depth == 0 && f(i, c)) return i;
    }
    return s.size();
}

constexpr std::string_view qualified(std::string_view sig) {
    constexpr std::string_view marker = "T = ";
    const std::size_t start = sig.find(marker) + marker.size();
    const std::size_t end = scanTopLevel(sig, start, [](std::size_t, char c) { return c == ';' || c == ']'; });
    return sig.substr(start, end - start);
}

constexpr std::string_view unqualified(std::string_view name) {
    std::size_t after = 0;
    scanTopLevel(name, 0, [&](std::size_t i, char c) {
        if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') after = i + 2;
        return false;
    });
    return name.substr(after);
}

} // namespace typename_detail

template <class T>
constexpr std::string_view qualifiedTypeNameOf() {
    return typename_detail::qualified(typename_detail::signature<T>());
}

template <class T>
constexpr std::string_view typeNameOf() {
    return typename_detail::unqualified(qualifiedTypeNameOf<T>());
}

} // namespace wr
