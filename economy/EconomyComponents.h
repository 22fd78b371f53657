#pragma once
namespace wr {
class ComponentRegistry;
// Registers the component types of economy/.
void registerEconomyComponents(ComponentRegistry& registry);
} // namespace wr
