#pragma once
namespace wr {
class ComponentRegistry;
// Registers this folder's component types.
void registerPhysicsComponents(ComponentRegistry& registry);
} // namespace wr
