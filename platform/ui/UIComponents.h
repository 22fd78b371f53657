#pragma once
namespace wr {
class ComponentRegistry;
// Registers this folder's component types.
void registerUIComponents(ComponentRegistry& registry);
} // namespace wr
