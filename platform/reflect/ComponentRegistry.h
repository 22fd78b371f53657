#pragma once
// Component types by name. Each folder registers its own types (see its *Components.cpp) with
// registry.add<T>(): the name a scene file writes is the class name without its namespaces
// (typeNameOf<T>()), so it is written once, in the class declaration.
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
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->cppType = typeid(C);
        t->create = [] {
            auto c = std::make_shared<C>();
            c->template noteOwnSteps<C>();
            return std::static_pointer_cast<Component>(std::move(c));
        };
        TypeBuilder<C> b{*t};
        C::reflect(b);
        byType_[typeid(C)] = t.get();
        byName_[std::move(name)] = std::move(t);
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

} // namespace wr
