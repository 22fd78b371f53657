#pragma once
// Letter fields (char) are written in scene files as one-character strings ("s"); a whole
// number is read as the character code (65 = 'A').
#include "platform/reflect/FieldTraits.h"

namespace wr {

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

} // namespace wr
