/*
 * Looks up component types by registered name or by C++ type and lists the names; an unknown key
 * gives null, and a found pointer stays owned by the by-name map.
 */
#include "platform/reflect/ComponentRegistry.h"

#include <stdexcept>

namespace wr {

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    // The map's std::less<> lets a string_view be searched without building a string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void ComponentRegistry::refuseTaken(const std::string& name, std::string_view qualifiedType) {
    throw std::invalid_argument("cannot register component type " + std::string(qualifiedType) + ": the name \"" +
                                name + "\" is already registered");
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_) out.push_back(n);
    return out;
}

} // namespace wr
