#pragma once
// Component types by name. Each folder registers its own types (see its *Components.cpp) with
// registry.add<T>(): the name a scene file writes is the class name without its namespaces
// (typeNameOf<T>()), so it is written once, in the class declaration. A name registers once:
// a second add under a taken name (the same class, or one of the same name in another namespace)
// throws std::invalid_argument naming the type, and the first record stays as it was.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeName.h"

namespace wr {

class ComponentRegistry {
public:
    template <class C>
    void add() {
        std::string name(typeNameOf<C>());
        if (byName_.contains(name)) refuseTaken(name, qualifiedTypeNameOf<C>());
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->cppType = typeid(C);
        t->create = [type = t.get()] { return std::static_pointer_cast<Component>(Component::create<C>(type)); };
        TypeBuilder<C> b{*t};
        C::reflect(b);
        byType_[typeid(C)] = t.get();
        byName_[std::move(name)] = std::move(t);
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    [[noreturn]] static void refuseTaken(const std::string& name, std::string_view qualifiedType);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

} // namespace wr
