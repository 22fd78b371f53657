#include "platform/reflect/TypeInfo.h"

#include <cstdlib>

namespace wr {

const FieldInfo* RecordType::findField(std::string_view n) const {
    for (const auto& f : fields) if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::findMethod(std::string_view n) const {
    auto it = methods.find(std::string(n));
    return it == methods.end() ? nullptr : &it->second;
}

std::shared_ptr<Component> ComponentType::make() const {
    auto c = create();
    c->type_ = this;
    return c;
}

std::shared_ptr<Component> ComponentType::clone(const Component& src) const {
    auto c = make();
    for (const auto& f : fields) f.copy(c.get(), &src);
    c->enabled_ = src.enabled_;
    return c;
}

void loadRecord(const RecordType& t, void* rec, const Node& n, LoadContext& ctx) {
    if (!n.isObject()) throwFieldError(n, "an object of fields");
    if (!ctx.ignoresUnknownFields())
        for (const auto& key : n.keys())
            if (!t.findField(key)) throw FieldError(key + ": unknown field of the record");
    for (const auto& f : t.fields) {
        if (!n.has(f.name)) continue;
        try {
            f.load(rec, n.member(f.name), ctx);
        } catch (const FieldError& e) {
            throw FieldError(f.name + ": " + e.what());
        }
    }
}

[[noreturn]] void throwFieldError(const Node& n, const char* expected) {
    throw FieldError(std::string("expected ") + expected + ", got " + n.dump());
}

[[noreturn]] void throwEnumError(const Node& n, std::string_view enumName, const std::vector<long long>& allowed) {
    std::string list;
    for (long long v : allowed) list += (list.empty() ? "" : ", ") + std::to_string(v);
    throw FieldError("expected a " + std::string(enumName) + ", one of " + list + ", got " + n.dump());
}

void loadFloats(float* out, int count, const Node& n, const char* expected) {
    if (!n.isArray() || static_cast<int>(n.size()) != count) throwFieldError(n, expected);
    for (int i = 0; i < count; ++i) {
        Node e = n.at(i);
        if (!e.isNumber()) throwFieldError(n, expected);
        out[i] = static_cast<float>(e.asNumber());
    }
}

void saveFloats(const float* in, int count, NodeOut o) {
    o.makeArray();
    for (int i = 0; i < count; ++i) o.append().setNumber(in[i]);
}

void FieldTraits<Color>::load(Color& v, const Node& n, LoadContext&) {
    if (n.isString()) {
        const std::string s = n.asString();
        const bool ok = s.size() >= 7 && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) throwFieldError(n, "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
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
    loadFloats(&v.r, 4, n, "a colour [r, g, b, a] or \"#rrggbb\"");
}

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

} // namespace wr
