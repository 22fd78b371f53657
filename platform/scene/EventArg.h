#pragma once
// The one argument an operation reached by name can take: a number, a text or a scene object.
#include <string>

#include "platform/scene/Ref.h"

namespace wr {

class Object;

struct EventArg {
    enum class Kind { None, Number, Text, Object };
    Kind kind = Kind::None;
    double number = 0;
    std::string text;
    Ref<Object> object;

    static EventArg of(double v) { EventArg a; a.kind = Kind::Number; a.number = v; return a; }
    static EventArg of(std::string v) { EventArg a; a.kind = Kind::Text; a.text = std::move(v); return a; }
    static EventArg of(Ref<Object> v) { EventArg a; a.kind = Kind::Object; a.object = std::move(v); return a; }

    // "nothing", "a number", "a text", "a scene object": for messages.
    static const char* describe(Kind k) {
        switch (k) {
        case Kind::Number: return "a number";
        case Kind::Text: return "a text";
        case Kind::Object: return "a scene object";
        case Kind::None: break;
        }
        return "nothing";
    }
};

} // namespace wr
