#pragma once
namespace wr {
class ComponentRegistry;
// Registers this folder's component types.
void registerAnimComponents(ComponentRegistry& registry);
} // namespace wr
