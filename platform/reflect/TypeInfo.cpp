/*
 * Walks the field lists filled by TypeBuilder to clone components and load records. The closures
 * cast untyped pointers back, so a record must be of the type its list was built for. A nested
 * record comes back into loadRecord through its field's load.
 */
#include "platform/reflect/TypeInfo.h"


namespace wr {

const FieldInfo* RecordType::findField(std::string_view n) const {
    for (const auto& f : fields) if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::findMethod(std::string_view n) const {
    auto it = methods.find(std::string(n));
    return it == methods.end() ? nullptr : &it->second;
}

std::shared_ptr<Component> ComponentType::make() const { return create(); }

std::shared_ptr<Component> ComponentType::clone(const Component& src) const {
    auto c = make();
    for (const auto& f : fields) f.copy(c.get(), &src);
    c->setEnabled(src.enabled());
    return c;
}

std::string componentTypeName(const Component& c) { return c.type() ? c.type()->name : std::string("?"); }

void loadRecord(const RecordType& t, void* rec, const Node& n, LoadContext& ctx) {
    if (!n.isObject()) throwFieldError(n, "an object of fields");
    // Checked before any field is loaded, so an unknown key leaves the record untouched.
    if (!ctx.ignoresUnknownFields())
        for (const auto& key : n.keys())
            if (!t.findField(key)) throw FieldError(key + ": unknown field of the record");
    for (const auto& f : t.fields) {
        if (!n.has(f.name)) continue;
        try {
            f.load(rec, n.member(f.name), ctx);
        } catch (const FieldError& e) {
            // Each nesting level prepends its field name, giving a path such as "outer: inner:
            // problem".
            throw FieldError(f.name + ": " + e.what());
        }
    }
}

} // namespace wr
