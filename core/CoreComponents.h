#pragma once
namespace wr {
class ComponentRegistry;
// Registers the core folder's component types.
void registerCoreComponents(ComponentRegistry& registry);
} // namespace wr
