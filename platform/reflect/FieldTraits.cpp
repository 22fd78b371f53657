/*
 * Turns file nodes into field values and back: numbers, colours and the wired calls of an event,
 * with a FieldError when a value has the wrong shape. Loading an event runs in two stages: shape,
 * argument and flags are checked at once, while the target and an object argument go to the
 * LoadContext as callbacks that fill the call when the reference is resolved. The remap helpers
 * look old pointers up in a RemapTable and give null for what it does not hold, which the callers
 * take as leaving the reference alone.
 */
#include "platform/reflect/FieldTraits.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/reflect/TypeInfo.h"

namespace wr {

[[noreturn]] void throwFieldError(const Node& n, const char* expected) {
    throw FieldError(std::string("expected ") + expected + ", got " + n.dump());
}

[[noreturn]] void throwEnumError(const Node& n, std::string_view enumName, const std::vector<long long>& allowed) {
    std::string list;
    // The separator goes in front of every value but the first, so 0 and 1 give "0, 1".
    for (long long v : allowed) list += (list.empty() ? "" : ", ") + std::to_string(v);
    throw FieldError("expected a " + std::string(enumName) + ", one of " + list + ", got " + n.dump());
}

[[noreturn]] void throwRangeError(const Node& n, long long lo, long long hi) {
    throw FieldError("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                     n.dump());
}

float finiteFloat(const Node& n, const char* expected) {
    if (!n.isNumber()) throwFieldError(n, expected);
    const double d = n.asNumber();
    // Written as a negated <= so that NaN, which fails every comparison, is refused too. The test
    // must come before the cast: converting a double such as 1e39, beyond the float range, is
    // undefined.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        throw FieldError(std::string("expected ") + expected + " within the range of a float (about 3.4e38), got " +
                         n.dump());
    return static_cast<float>(d);
}

void loadFloats(float* out, int count, const Node& n, const char* expected) {
    if (!n.isArray() || static_cast<int>(n.size()) != count) throwFieldError(n, expected);
    // Elements are stored as they are read, so when a later one is refused the earlier ones have
    // already been overwritten.
    for (int i = 0; i < count; ++i) out[i] = finiteFloat(n.at(i), expected);
}

void saveFloats(const float* in, int count, NodeOut o) {
    o.makeArray();
    for (int i = 0; i < count; ++i) o.append().setNumber(in[i]);
}

void FieldTraits<Color>::load(Color& v, const Node& n, LoadContext&) {
    if (n.isString()) {
        const std::string s = n.asString();
        // The length test comes first so that s[0] is read only when it exists. The digit test
        // matters because strtol would quietly accept a sign or stop at a bad letter.
        const bool ok = s.size() >= 7 && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) throwFieldError(n, "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
        // Pair i starts at 1 + 2 * i, past the '#': "#ff8000" gives 255, 128 and 0, so about 1,
        // 0.502 and 0, with alpha 1 because there is no fourth pair.
        auto byte = [&](int i) { return std::strtol(s.substr(1 + 2 * i, 2).c_str(), nullptr, 16) / 255.0f; };
        v = Color{byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f};
        return;
    }
    if (n.isArray() && n.size() == 3) {
        float c[3];
        loadFloats(c, 3, n, "[r, g, b]");
        v = Color{c[0], c[1], c[2], 1.0f};
        return;
    }
    // Any other shape ends here and is refused unless it is an array of four numbers. Writing
    // through &v.r needs r, g, b and a to stay adjacent floats in that order.
    loadFloats(&v.r, 4, n, "a colour [r, g, b, a] or \"#rrggbb\"");
}

// Null means either that the object is gone or that the table has no entry for it.
std::shared_ptr<Object> remapObject(const std::weak_ptr<Object>& w, const RemapTable& m) {
    auto p = w.lock();
    if (!p) return nullptr;
    auto it = m.objects.find(p.get());
    return it == m.objects.end() ? nullptr : it->second;
}

std::shared_ptr<Component> remapComponent(const Component* c, const RemapTable& m) {
    if (!c) return nullptr;
    auto it = m.components.find(c);
    return it == m.components.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- events

namespace {

// What a wired call gives its operation: nothing, its "arg", or the event's own value.
EventArg::Kind givenKind(const WiredCall& call, const Event& event) {
    return call.passDynamic ? event.passes() : call.arg.kind;
}

// "" when the operation takes what the call gives, else why not.
std::string fitError(const ComponentType& type, const MethodInfo& m, EventArg::Kind given) {
    if (m.arg == given) return {};
    return "operation " + type.name + "." + m.name + " takes " + EventArg::describe(m.arg) + ", the call gives " +
           EventArg::describe(given);
}

// The reference test must stay ahead of the plain text one, or "#pausePanel" would be passed on as
// text. A reference is handed back through objectArg, since its object is not known yet; a bool
// becomes the number 1 or 0, and null leaves the argument untouched.
void readArg(WiredCall& call, const Node& arg, std::string& objectArg) {
    if (arg.isNumber()) call.arg = EventArg::of(arg.asNumber());
    else if (arg.isBool()) call.arg = EventArg::of(arg.asBool() ? 1.0 : 0.0);
    else if (arg.isString() && (arg.asString().starts_with("#") || arg.asString().starts_with("@")))
        objectArg = arg.asString();
    else if (arg.isString()) call.arg = EventArg::of(arg.asString());
    else if (!arg.isNull()) throwFieldError(arg, "a number, a text or a reference");
}

} // namespace

// A wired call in a file (see Event.h):
//   {"target": "#gm:GameManager", "method": "ShowPanel", "arg": "#pausePanel"}
void FieldTraits<Event>::load(Event& v, const Node& n, LoadContext& ctx) {
    if (!n.isArray()) throwFieldError(n, "an array of calls {\"target\", \"method\"}");
    v.calls.clear();
    // Sized once before the loop: the deferred callbacks hold references to these elements, so the
    // vector must not grow or be reassigned until they have run.
    v.calls.resize(n.size());
    for (std::size_t i = 0; i < n.size(); ++i) {
        Node c = n.at(i);
        if (!c.isObject() || !c.member("target").isString() || !c.member("method").isString())
            throwFieldError(c, "a call {\"target\": \"#id:Type\", \"method\": \"Name\"}");
        const std::string where = "call " + std::to_string(i) + ": ";
        // A misspelt key such as "args" would otherwise drop the argument without a word.
        for (const auto& key : c.keys())
            if (key != "target" && key != "method" && key != "arg" && key != "dynamic")
                throw FieldError(where + "unknown key \"" + key + "\" (a call has target, method, arg, dynamic)");
        WiredCall& call = v.calls[i];
        call.method = c.member("method").asString();
        const Node dynamic = c.member("dynamic");
        if (!dynamic.isNull() && !dynamic.isBool()) throwFieldError(dynamic, "\"dynamic\": true or false");
        call.passDynamic = dynamic.isBool() && dynamic.asBool();
        if (call.passDynamic && !c.member("arg").isNull())
            throw FieldError(where + "a call hands on either its \"arg\" or, with \"dynamic\", the event's value");
        if (call.passDynamic && v.passes() == EventArg::Kind::None)
            throw FieldError(where + "\"dynamic\": this event passes no value to hand on");
        std::string objectArg;
        readArg(call, c.member("arg"), objectArg);

        if (!objectArg.empty()) {
            // The kind is set now although the object comes later, because givenKind below reads
            // it to check the operation's argument.
            call.arg.kind = EventArg::Kind::Object;
            ctx.deferRef(objectArg, [&call](const RefTarget& t) -> std::string {
                call.arg.object = Ref<Object>(t.object);
                return {};
            });
        }
        const EventArg::Kind given = givenKind(call, v);
        // Components are tried in order. Without a type in the reference, the first one that has
        // the operation is taken, and a mismatch of its argument ends the search even if a later
        // component would fit. An empty string reports success, any other text the reason for
        // failure.
        ctx.deferRef(c.member("target").asString(), [&call, given](const RefTarget& t) -> std::string {
            bool typeSeen = false;
            for (const auto& comp : t.object->components()) {
                const ComponentType* type = comp->type();
                if (!type || (!t.componentType.empty() && type->name != t.componentType)) continue;
                typeSeen = true;
                const MethodInfo* m = type->findMethod(call.method);
                if (!m) continue;
                if (std::string err = fitError(*type, *m, given); !err.empty()) return err;
                call.target = Ref<Component>(comp);
                call.resolved = m;
                return {};
            }
            if (t.componentType.empty()) return "no component there has an operation " + call.method;
            // typeSeen tells a missing component from a component that lacks the operation.
            if (!typeSeen) return "the object has no " + t.componentType;
            return t.componentType + " has no operation " + call.method;
        });
    }
}

void FieldTraits<Event>::save(const Event& v, NodeOut o, const SaveContext& s) {
    o.makeArray();
    for (const auto& c : v.calls) {
        NodeOut e = o.append();
        if (c.target) e.member("target").setString(s.refName(c.target.get()));
        else e.member("target").setNull();
        e.member("method").setString(c.method);
        switch (c.arg.kind) {
        case EventArg::Kind::Number: e.member("arg").setNumber(c.arg.number); break;
        case EventArg::Kind::Text: e.member("arg").setString(c.arg.text); break;
        case EventArg::Kind::Object:
            // An object argument that no longer points at anything is left out of the dump.
            if (c.arg.object) e.member("arg").setString(s.refName(c.arg.object.get()));
            break;
        case EventArg::Kind::None: break;
        }
        if (c.passDynamic) e.member("dynamic").setBool(true);
    }
}

void FieldTraits<Event>::remap(Event& v, const RemapTable& m) {
    for (auto& c : v.calls) {
        // A target outside the copied set keeps pointing at the original. The resolved operation
        // is not looked up again, so the table must map a component to one of the same type.
        if (auto p = remapComponent(c.target.get(), m)) c.target = Ref<Component>(p);
        if (auto o = remapObject(c.arg.object.weak(), m)) c.arg.object = Ref<Object>(o);
    }
}

} // namespace wr
