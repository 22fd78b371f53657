#pragma once
namespace wr {
class ComponentRegistry;
// Registers this folder's component types.
void registerRenderComponents(ComponentRegistry& registry);
} // namespace wr
